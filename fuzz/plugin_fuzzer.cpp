// The plugin against the hostile stand-in game with the fuzzer's bytes as the adversary's
// decisions. Any fault of the run traps, so libFuzzer keeps the input as a crash; the sanitizers
// catch memory and undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "byte_steered_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = RunAgainstBytes(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "plugin_fuzzer: %s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
