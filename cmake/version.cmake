# The plugin's version and build identity, made from the project's one version number: a source
# file for the log's first line and, on Windows, the library's version resource. The commit is
# the one checked out when the build was configured.
set(CAMP_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

find_package(Git QUIET)
set(CAMP_COMMIT "")
if(GIT_FOUND)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE CAMP_COMMIT
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
    RESULT_VARIABLE git_result)
  if(NOT git_result EQUAL 0)
    set(CAMP_COMMIT "")
  endif()
endif()

set(CAMP_BUILD_IDENTITY
    "${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR}, ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}, ${CMAKE_BUILD_TYPE}")
if(CAMP_COMMIT)
  string(APPEND CAMP_BUILD_IDENTITY ", commit ${CAMP_COMMIT}")
endif()

configure_file(${CMAKE_SOURCE_DIR}/src/runtime/version.cpp.in ${CAMP_GENERATED_DIR}/version.cpp
               @ONLY)
set(CAMP_VERSION_SOURCE ${CAMP_GENERATED_DIR}/version.cpp)
