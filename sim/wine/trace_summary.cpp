/*
 * Sorts each trace line by the text after its frame and time into host calls, failures or natives.
 * Add keeps counters, the failure texts and one entry per native name rather than the lines
 * themselves, and Print reads these without changing them, so it can be called at any point of a
 * run.
 */
#include "sim/wine/trace_summary.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

namespace simwine {

void TraceSummary::Add(const char* line) {
  // Parsing stops at the space, so "f12 t=1000396" gives 12.
  if (line[0] == 'f') lastFrame_ = std::strtoull(line + 1, nullptr, 10);
  // The event starts after the second space: "f12 t=1000396 RequestImap(0x...)".
  const char* event = std::strchr(line, ' ');
  if (event != nullptr) event = std::strchr(event + 1, ' ');
  if (event == nullptr) return;
  ++event;

  if (std::strncmp(event, "FAILURE: ", 9) == 0) {
    failures_.emplace_back(event + 9);
  } else if (std::strncmp(event, "scriptRegister(", 15) == 0) {
    ++registers_;
  } else if (std::strncmp(event, "scriptUnregister(", 17) == 0) {
    ++unregisters_;
  } else if (std::strncmp(event, "scriptWait(", 11) == 0) {
    ++waits_;
    if (std::strcmp(event, "scriptWait(0)") == 0) ++frameWaits_;
  } else {
    // Whatever matches none of the prefixes above counts as a native; the name ends at the
    // parenthesis, so "RequestImap(0x...)" is counted under RequestImap.
    ++natives_;
    std::string name(event, std::strcspn(event, "("));
    // A linear search over a vector keeps the order of first call that Print lists.
    for (auto& [known, count] : nativeCounts_) {
      if (known == name) {
        ++count;
        return;
      }
    }
    nativeCounts_.emplace_back(std::move(name), 1);
  }
}

void TraceSummary::Print(std::FILE* out) const {
  std::fprintf(out,
               "host: scriptRegister %" PRIu64 ", scriptUnregister %" PRIu64 ", scriptWait %" PRIu64
               " (of them scriptWait(0) %" PRIu64 "), native calls %" PRIu64 ", last frame %" PRIu64
               "\n",
               registers_, unregisters_, waits_, frameWaits_, natives_, lastFrame_);
  std::fprintf(out, "natives, in order of first call:\n");
  for (const auto& [name, count] : nativeCounts_) {
    std::fprintf(out, "  %-34s %8" PRIu64 "\n", name.c_str(), count);
  }
  std::fprintf(out, "failures: %zu\n", failures_.size());
  for (const std::string& failure : failures_) std::fprintf(out, "  %s\n", failure.c_str());
}

}  // namespace simwine
