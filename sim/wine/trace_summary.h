#pragma once

// A short account of a run, built from its trace lines as they go by: what the host saw, and
// each native by name with how often the plugin called it, in order of first call.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace simwine {

class TraceSummary {
 public:
  // One normalised trace line: "f<frame> t=<ms> <event>".
  void Add(const char* line);
  void Print(std::FILE* out) const;

 private:
  uint64_t lastFrame_ = 0;
  uint64_t registers_ = 0;
  uint64_t unregisters_ = 0;
  uint64_t waits_ = 0;
  uint64_t frameWaits_ = 0;  // scriptWait(0)
  uint64_t natives_ = 0;
  std::vector<std::string> failures_;
  std::vector<std::pair<std::string, uint64_t>> nativeCounts_;
};

}  // namespace simwine
