// Driver for callgrind: each typical tick, a number of times, with callgrind's counters zeroed
// before and dumped after each kind ("tick kind N"), so scripts/cost.sh can read the plugin's
// own instructions per tick. Prints one tab-separated line per kind: N, name, native calls per
// tick, prescribed calls. Outside valgrind the client requests do nothing.
//   tick_instructions [ticks per kind, default 1000]

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

#include "cost/tick_kinds.h"

int main(int argc, char** argv) {
  long ticks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
  if (ticks <= 0) {
    std::fprintf(stderr, "usage: %s [ticks per kind > 0]\n", argv[0]);
    return 2;
  }
  int index = 0;
  for (const cost::TickKindInfo& kind : cost::kTickKinds) {
    const char* why = "";
    std::unique_ptr<sim::Simulation> camp = cost::StartCampAt(kind.kind, &why);
    if (camp == nullptr) {
      std::fprintf(stderr, "%s: %s\n", kind.name, why);
      return 1;
    }
    sim::Simulation& simulation = *camp;
    uint64_t callsBefore = simulation.GetRecorder().NativeCallsSeen();
    CALLGRIND_ZERO_STATS;
    for (long i = 0; i < ticks; ++i) {
      cost::HoldTimers(simulation);
      simulation.RunFrame();
    }
    char dumpName[32];
    std::snprintf(dumpName, sizeof dumpName, "tick kind %d", index);
    CALLGRIND_DUMP_STATS_AT(dumpName);
    if (!simulation.Failures().empty()) {
      std::fprintf(stderr, "%s: %s\n", kind.name, simulation.Failures()[0].c_str());
      return 1;
    }
    double calls = static_cast<double>(simulation.GetRecorder().NativeCallsSeen() - callsBefore);
    std::printf("%d\t%s\t%.2f\t%d\n", index, kind.name, calls / static_cast<double>(ticks),
                kind.prescribedCalls);
    ++index;
  }
  return 0;
}
