# The scene file reader (src/scene_file) with toml++, and the built-in camp's scene file
# embedded as a byte array.
set(SCENE_FILE_TOML_SOURCES
  src/scene_file/scene_actions.cpp
  src/scene_file/scene_fields.cpp
  src/scene_file/scene_parts.cpp
  src/scene_file/scene_present.cpp
  src/scene_file/player_text.cpp
  src/scene_file/scene_reader.cpp
  src/scene_file/scene_routines.cpp
  src/scene_file/scene_talk.cpp
  src/scene_file/toml_implementation.cpp
)
set(BUILT_IN_SCENE_SOURCE ${CAMP_GENERATED_DIR}/built_in_scene.cpp)
add_custom_command(
  OUTPUT ${BUILT_IN_SCENE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/scenes/camp.toml
          -DOUTPUT=${BUILT_IN_SCENE_SOURCE} -P ${PROJECT_SOURCE_DIR}/cmake/embed_scene.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/scenes/camp.toml ${PROJECT_SOURCE_DIR}/cmake/embed_scene.cmake
  COMMENT "Embedding the built-in scene scenes/camp.toml")
set(SCENE_FILE_SOURCES
  ${SCENE_FILE_TOML_SOURCES}
  src/scene_file/parser_text.cpp
  src/scene_file/toml_precheck.cpp
  src/scene_file/control_name.cpp
  src/scene_file/shown_text.cpp
  ${BUILT_IN_SCENE_SOURCE}
)

# toml++ comes from Debian's libtomlplusplus-dev, in /usr/include. The cross compiler must not see
# the rest of /usr/include (Linux's C library headers), so the Windows build reaches toml++
# through a folder of its own that holds only a link to it, for the files that include it.
find_path(TOMLPP_INCLUDE_DIR toml++/toml.h PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT TOMLPP_INCLUDE_DIR)
  message(FATAL_ERROR "toml++ is missing: install libtomlplusplus-dev (scripts/setup.sh)")
endif()
if(WIN32)
  set(TOMLPP_LINK_DIR ${CMAKE_BINARY_DIR}/toml_include)
  file(MAKE_DIRECTORY ${TOMLPP_LINK_DIR})
  file(CREATE_LINK ${TOMLPP_INCLUDE_DIR}/toml++ ${TOMLPP_LINK_DIR}/toml++ SYMBOLIC)
  set_source_files_properties(${SCENE_FILE_TOML_SOURCES} PROPERTIES INCLUDE_DIRECTORIES
                                                                   ${TOMLPP_LINK_DIR})
  target_sources(camp_plugin_objects PRIVATE ${SCENE_FILE_SOURCES})
  # camp_sim.exe reads the map's point names and object models from the scene files too, and
  # its checker finds where a routine state's hours stand.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/sim/app/scene_places.cpp
                              ${PROJECT_SOURCE_DIR}/sim/scene_check/scene_check.cpp
                              TARGET_DIRECTORY camp_sim PROPERTIES INCLUDE_DIRECTORIES
                                                                   ${TOMLPP_LINK_DIR})
else()
  # A library of its own, so its tests and the checker need none of the stages.
  # The nearest known name its messages offer comes from the text layer, which the plugin's own
  # library also compiles; the two copies are one object each, so a link takes just one.
  add_library(camp_scene_file STATIC ${SCENE_FILE_SOURCES} src/text/nearest_name.cpp)
  target_include_directories(camp_scene_file PUBLIC src)
  target_compile_options(camp_scene_file PRIVATE ${PLUGIN_COMPILE_OPTIONS})
  target_link_libraries(camp_plugin PUBLIC camp_scene_file)
  if(CAMP_FUZZ)
    target_compile_options(camp_scene_file PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  add_subdirectory(sim/scene_check)
  add_subdirectory(sim/schema)
  # camp_sim --check reads the game's lists where the repository keeps them.
  target_link_libraries(camp_sim PRIVATE sim_scene_check)
  target_compile_definitions(camp_sim PRIVATE
                             CAMP_GAME_NAMES_DIR="${PROJECT_SOURCE_DIR}/data/game-names")
endif()
