# Linux: the plugin as a static library, linked with the stand-in host and game for tests and
# for the simulated camp.
add_library(camp_plugin STATIC ${PLUGIN_SOURCES} src/runtime/platform_linux.cpp
                                 src/runtime/platform_files_linux.cpp
                                  src/runtime/scene_context_linux.cpp)
target_include_directories(camp_plugin PUBLIC src)
target_compile_options(camp_plugin PRIVATE ${PLUGIN_COMPILE_OPTIONS})

# The stand-in host and world, and the tests that run the plugin in it.
enable_testing()
add_subdirectory(sim)
add_subdirectory(sim/app)
add_subdirectory(tests)
add_subdirectory(bench)

# The libFuzzer target needs clang and instrumented code throughout; the linux-fuzz preset
# turns it on, every other build leaves it out.
option(CAMP_FUZZ "Build the libFuzzer target in fuzz/ (clang; see the linux-fuzz preset)" OFF)
if(CAMP_FUZZ)
  add_subdirectory(fuzz)
endif()
