# The stand-in's sources, listed once for every build that uses them. The portable core builds
# on Linux and with mingw-w64 (the Wine stand-in host); the rest is one platform's only.
set(SIM_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SIM_CORE_SOURCES
  ${SIM_DIR}/catalogue.cpp
  ${SIM_DIR}/format.cpp
  ${SIM_DIR}/hostile_choices.cpp
  ${SIM_DIR}/hostile_surroundings.cpp
  ${SIM_DIR}/hostile_world.cpp
  ${SIM_DIR}/recorder.cpp
  ${SIM_DIR}/simulation.cpp
  ${SIM_DIR}/world.cpp
  ${SIM_DIR}/world_clock.cpp
  ${SIM_DIR}/world_entities.cpp
  ${SIM_DIR}/world_language.cpp
  ${SIM_DIR}/world_layers.cpp
  ${SIM_DIR}/world_life.cpp
  ${SIM_DIR}/world_outfits.cpp
  ${SIM_DIR}/world_player.cpp
  ${SIM_DIR}/world_prompts.cpp
  ${SIM_DIR}/world_screen.cpp
  ${SIM_DIR}/world_spawning.cpp
  ${SIM_DIR}/world_speech.cpp
  ${SIM_DIR}/world_tasks.cpp
  ${SIM_DIR}/world_weather.cpp
)
# Linux: ucontext script context, the host functions and clock, loading the linked-in plugin.
set(SIM_LINUX_SOURCES
  ${SIM_DIR}/script_context_linux.cpp
  ${SIM_DIR}/host_linux.cpp
  ${SIM_DIR}/linux_plugin.cpp
)
# Windows: fiber script context (the host exports and the loader are the Wine build's own).
set(SIM_WINDOWS_SOURCES
  ${SIM_DIR}/script_context_windows.cpp
)
# Scenario files, camp events and pictures: portable, used by camp_sim and by the Wine host.
set(SIM_SCENARIO_SOURCES
  ${SIM_DIR}/scenario/camp_event.cpp
  ${SIM_DIR}/scenario/camp_map_svg.cpp
  ${SIM_DIR}/scenario/camp_record.cpp
  ${SIM_DIR}/scenario/camp_timeline_svg.cpp
  ${SIM_DIR}/scenario/cast.cpp
  ${SIM_DIR}/scenario/file_tail.cpp
  ${SIM_DIR}/scenario/game_time.cpp
  ${SIM_DIR}/scenario/label_placer.cpp
  ${SIM_DIR}/scenario/log_watcher.cpp
  ${SIM_DIR}/scenario/narrator.cpp
  ${SIM_DIR}/scenario/pictures_common.cpp
  ${SIM_DIR}/scenario/scenario_parser.cpp
  ${SIM_DIR}/scenario/scenario_player.cpp
  ${SIM_DIR}/scenario/weather_names.cpp
  # The weather names a scenario may use (a target that builds these depends on game_name_tables).
  ${CAMP_KNOWN_WEATHER_SOURCE}
)
# camp_sim, the modders' checker and previewer, on both systems: its command line, the game
# folder it plays from, the cast of its scene files and --check.
set(SIM_APP_SOURCES
  ${SIM_DIR}/app/app_options.cpp
  ${SIM_DIR}/app/camp_sim_main.cpp
  ${SIM_DIR}/app/game_folder.cpp
  ${SIM_DIR}/app/scene_cast.cpp
  ${SIM_DIR}/app/scene_places.cpp
  ${SIM_DIR}/app/scene_visits.cpp
)
set(SIM_SCENE_CHECK_SOURCES
  ${SIM_DIR}/scene_check/game_name_files.cpp
  ${SIM_DIR}/scene_check/scene_check.cpp
  ${SIM_DIR}/scene_check/scenes_together.cpp
)
