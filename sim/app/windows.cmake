# camp_sim.exe: the checker and previewer for modders on Windows, built like the plugin (static
# runtime, no DLL beside it but Windows' own). As on Linux the plugin is linked in with the
# stand-in host and world; the script runs on a fiber, and the plugin's clock and its file's name
# come from the stand-in (sim/stand_in_system_windows.cpp).
set(CAMP_SIM_WINDOWS_SOURCES
  ${SIM_APP_SOURCES}
  ${SIM_SCENE_CHECK_SOURCES}
  ${SIM_CORE_SOURCES}
  ${SIM_WINDOWS_SOURCES}
  ${SIM_SCENARIO_SOURCES}
  ${SIM_DIR}/host_linux.cpp
  ${SIM_DIR}/linux_plugin.cpp
  ${SIM_DIR}/stand_in_system_windows.cpp
  ${PLUGIN_WINDOWS_SOURCES}
  console_windows.cpp
  tool_data_windows.cpp
  wine_run_windows.cpp
  camp_sim.rc
)
add_executable(camp_sim ${CAMP_SIM_WINDOWS_SOURCES} $<TARGET_OBJECTS:camp_plugin_objects>)
target_include_directories(camp_sim PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
target_compile_options(camp_sim PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>)
target_link_options(camp_sim PRIVATE -static -static-libgcc -static-libstdc++ -s)
target_link_libraries(camp_sim PRIVATE bcrypt)
set_target_properties(camp_sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The plugin's clock and its module's file name, renamed to the stand-in's answers; in the
# shipped plugin, built in another folder, they stay Windows' own.
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/runtime/platform_windows.cpp ${SIM_DIR}/host_linux.cpp
  PROPERTIES COMPILE_DEFINITIONS GetTickCount64=StandInTickCount64)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/runtime/platform_files_windows.cpp
  PROPERTIES COMPILE_DEFINITIONS GetModuleFileNameW=StandInModuleFileNameW)
# GCC 12 misreads mingw-w64's inline GetCurrentFiber (a gs-segment read) as an out-of-bounds
# array access.
set_source_files_properties(${SIM_DIR}/script_context_windows.cpp PROPERTIES COMPILE_OPTIONS
                                                                              -Wno-array-bounds)
