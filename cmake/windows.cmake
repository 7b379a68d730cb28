# Windows (mingw-w64 cross build): the plugin as CampScene.asi, a DLL renamed, with the C++
# runtime linked in so it needs nothing beside the host and Windows' own DLLs.
set(HOST_IMPORT_LIB ${CMAKE_BINARY_DIR}/libScriptHookRDR2.a)
add_custom_command(
  OUTPUT ${HOST_IMPORT_LIB}
  COMMAND ${CMAKE_DLLTOOL} -d ${CMAKE_SOURCE_DIR}/src/game/host_imports.def
          -l ${HOST_IMPORT_LIB} -D ScriptHookRDR2.dll
  DEPENDS ${CMAKE_SOURCE_DIR}/src/game/host_imports.def
  COMMENT "Import library for the script host")
add_custom_target(host_import_lib DEPENDS ${HOST_IMPORT_LIB})

# The plugin's code but what it asks of the system, compiled once for the plugin and for
# camp_sim.exe, which links it with the stand-in game instead of the host.
add_library(camp_plugin_objects OBJECT ${PLUGIN_SOURCES})
target_include_directories(camp_plugin_objects PUBLIC src)
target_compile_options(camp_plugin_objects PRIVATE ${PLUGIN_COMPILE_OPTIONS})
# What the plugin asks of Windows: the clock, the random source, its own file and the files
# beside it.
set(PLUGIN_WINDOWS_SOURCES
  ${PROJECT_SOURCE_DIR}/src/runtime/platform_windows.cpp
  ${PROJECT_SOURCE_DIR}/src/runtime/platform_files_windows.cpp
  ${PROJECT_SOURCE_DIR}/src/runtime/scene_context_windows.cpp
)
add_library(CampScene MODULE ${PLUGIN_WINDOWS_SOURCES} $<TARGET_OBJECTS:camp_plugin_objects>)
add_dependencies(CampScene host_import_lib)
set_target_properties(CampScene PROPERTIES PREFIX "" SUFFIX ".asi")
target_include_directories(CampScene PRIVATE src)
target_compile_options(CampScene PRIVATE ${PLUGIN_COMPILE_OPTIONS})
# The host finds the script through scriptRegister, not through exports, so the library
# exports nothing (mingw would otherwise export every global symbol of the plugin).
target_link_options(CampScene PRIVATE -static -static-libgcc -static-libstdc++ -s
                    -Wl,--exclude-all-symbols)
target_link_libraries(CampScene PRIVATE ${HOST_IMPORT_LIB} bcrypt)

# The version resource players see in the file's properties, from the project's version. An
# object library of its own, so the C++ options of the plugin do not reach the resource compiler.
enable_language(RC)
set(CAMP_FILE_DESCRIPTION "Camp scene script plugin")
configure_file(src/runtime/version.rc.in ${CAMP_GENERATED_DIR}/version.rc @ONLY)
add_library(CampScene_version OBJECT ${CAMP_GENERATED_DIR}/version.rc)
target_sources(CampScene PRIVATE $<TARGET_OBJECTS:CampScene_version>)

# The release: `cmake --build --preset windows --target package` makes CampScene-<version>.zip
# with the plugin, its settings file at the defaults and the players' readme, to be unpacked
# straight into the game folder (no folder of its own inside the zip). The example scene goes
# one folder below the scenes the plugin reads, so a player meets her only by copying her up.
# camp_sim.exe, over the same objects (the scene reader joins them in cmake/scene_file.cmake).
add_subdirectory(sim/app)

# camp_sim.exe, the modders' checker and previewer, goes beside the plugin, with what it reads
# of its own in CampScene/camp_sim/ and the format's guide beside the example.
install(TARGETS CampScene LIBRARY DESTINATION . COMPONENT release)
install(TARGETS camp_sim RUNTIME DESTINATION . COMPONENT release)
# The zip's other files, "repository path|folder in the zip" each: one line adds a file.
set(CAMP_RELEASE_FILES
  "release/CampScene.ini|."
  "release/README.txt|."
  "scenes/examples/quiet_reader.toml|CampScene/scenes/examples"
  "scenes/examples/night_watch.toml|CampScene/scenes/examples"
  "docs/scenes.md|CampScene/scenes/examples"
  # The editor schema sits where the scenes are read: a scene's first line `#:schema
  # ./scene.schema.json` finds it there, the example's `../scene.schema.json` one folder below.
  "scenes/scene.schema.json|CampScene/scenes"
  "scenarios/default.camp|CampScene/camp_sim"
  "scenarios/night_watch.camp|CampScene/camp_sim"
  "data/game-names/controls.tsv|CampScene/camp_sim/game-names"
  "data/game-names/ped-models.tsv|CampScene/camp_sim/game-names"
  "data/game-names/propsets.tsv|CampScene/camp_sim/game-names"
  "data/game-names/scenarios.tsv|CampScene/camp_sim/game-names"
  "data/game-names/weather.tsv|CampScene/camp_sim/game-names"
)
foreach(release_file IN LISTS CAMP_RELEASE_FILES)
  string(REPLACE "|" ";" fields "${release_file}")
  list(GET fields 0 source)
  list(GET fields 1 destination)
  install(FILES ${source} DESTINATION ${destination} COMPONENT release)
endforeach()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENTS_ALL release)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)

# The stand-in host and its runner, so the built plugin can be run under Wine; and the tests
# that check the plugin's import table and run it there.
enable_testing()
add_subdirectory(sim/wine)
add_subdirectory(tests/windows)
