// scene_schema: prints the editor schema of the scene format, or with --check FILE says whether
// FILE still holds exactly that, so the schema shipped beside the scenes cannot drift from the
// reader's tables.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sim/schema/scene_schema.h"

namespace {

int FirstDifferentLine(const std::string& a, const std::string& b) {
  int line = 1;
  for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
    if (a[i] == '\n') ++line;
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string schema = campsim::SceneSchemaJson();
  if (argc == 1) {
    std::cout << schema;
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "--check") != 0) {
    std::cerr << "usage: scene_schema              prints the scene format's schema\n"
                 "       scene_schema --check FILE  exits 1 unless FILE holds it as printed\n";
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  if (!file) {
    std::cerr << argv[2] << ": cannot be read\n";
    return 1;
  }
  std::stringstream held;
  held << file.rdbuf();
  if (held.str() == schema) return 0;
  std::cerr << argv[2] << " line " << FirstDifferentLine(held.str(), schema)
            << ": differs from the schema the scene reader's tables give; write it anew with\n  "
            << argv[0] << " > " << argv[2] << "\n";
  return 1;
}
