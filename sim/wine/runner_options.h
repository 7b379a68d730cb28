#pragma once

// The runner's command line.

#include <cstdint>
#include <string>

namespace simwine {

struct RunnerOptions {
  uint64_t frames = 300;
  uint32_t frameStepMs = 33;
  uint64_t clockStartMs = 1000000;
  std::string traceFile = "-";  // "-": standard output
  std::string plugin = "CampScene.asi";
};

extern const char* const kRunnerUsage;

// False, with a reason in *error, for an unknown option or a value that is not a number.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions* options, std::string* error);

}  // namespace simwine
