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

add_library(CampScene MODULE ${PLUGIN_SOURCES} src/runtime/platform_windows.cpp
                               src/runtime/platform_files_windows.cpp
                               src/runtime/scene_context_windows.cpp)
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
install(TARGETS CampScene LIBRARY DESTINATION . COMPONENT release)
install(FILES release/CampScene.ini release/README.txt DESTINATION . COMPONENT release)
install(FILES scenes/examples/quiet_reader.toml DESTINATION CampScene/scenes/examples
        COMPONENT release)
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
