/*
 * Answers for one module handle with a stored path, or null when it is empty; the pointer lasts
 * until the next SetModulePath.
 */
#include "module_path_for_tests.h"

namespace {

std::string gPath;

}  // namespace

namespace settings_test {

void SetModulePath(const std::string& path) { gPath = path; }

}  // namespace settings_test

extern "C" const char* StandInModulePath(void* module) {
  if (module != settings_test::kTestModule || gPath.empty()) return nullptr;
  return gPath.c_str();
}
