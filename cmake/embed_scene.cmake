# Writes a scene file into a C++ source as a byte array, so the plugin carries the built-in
# scene and the file in scenes/ stays its one source. Run as a script:
#   cmake -DINPUT=scenes/camp.toml -DOUTPUT=built_in_scene.cpp -P embed_scene.cmake
file(READ ${INPUT} bytes HEX)
string(LENGTH "${bytes}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
# Twenty bytes to a line keeps the generated file readable in a diff or a debugger.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n  " array "${array}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT} when the plugin is built; edit that file instead.
#include \"scene_file/scene_file.h\"

namespace {
const char kBuiltInScene[] = {
  ${array}
  0};
}  // namespace

const char* BuiltInSceneText() { return kBuiltInScene; }
size_t BuiltInSceneSize() { return ${size}; }
")
