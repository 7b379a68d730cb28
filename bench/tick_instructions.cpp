// Driver for callgrind: each typical tick, a number of times, with callgrind's counters zeroed
// before and dumped after each kind ("tick kind N"), so scripts/cost.sh can read the plugin's
// own instructions per tick. Prints one tab-separated line per kind: N, name, native calls per
// tick, prescribed calls. Outside valgrind the client requests do nothing.
//   tick_instructions [ticks per kind, default 1000]

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "cost/presence_tick_kinds.h"
#include "cost/scene_tick_kinds.h"
#include "cost/tick_kinds.h"

namespace {

// One kind's ticks under callgrind's counters, zeroed before and dumped after as "tick kind N",
// and its line: N, name, native calls per tick, prescribed calls.
bool Measure(std::unique_ptr<sim::Simulation> started, const char* why, const char* name,
             int prescribedCalls, void (*hold)(sim::Simulation&), long ticks, int index) {
  if (started == nullptr) {
    std::fprintf(stderr, "%s: %s\n", name, why);
    return false;
  }
  sim::Simulation& simulation = *started;
  uint64_t callsBefore = simulation.GetRecorder().NativeCallsSeen();
  CALLGRIND_ZERO_STATS;
  for (long i = 0; i < ticks; ++i) {
    hold(simulation);
    simulation.RunFrame();
  }
  char dumpName[32];
  std::snprintf(dumpName, sizeof dumpName, "tick kind %d", index);
  CALLGRIND_DUMP_STATS_AT(dumpName);
  if (!simulation.Failures().empty()) {
    std::fprintf(stderr, "%s: %s\n", name, simulation.Failures()[0].c_str());
    return false;
  }
  double calls = static_cast<double>(simulation.GetRecorder().NativeCallsSeen() - callsBefore);
  std::printf("%d\t%s\t%.2f\t%d\n", index, name, calls / static_cast<double>(ticks),
              prescribedCalls);
  return true;
}

}  // namespace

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
    if (!Measure(std::move(camp), why, kind.name, kind.prescribedCalls, cost::HoldTimers, ticks,
                 index++)) {
      return 1;
    }
  }
  for (const cost::SceneTickKindInfo& kind : cost::kSceneTickKinds) {
    const char* why = "";
    std::unique_ptr<sim::Simulation> scene = cost::StartSceneAt(kind, &why);
    if (!Measure(std::move(scene), why, kind.name, kind.prescribedCalls, cost::HoldFor(kind), ticks,
                 index++)) {
      return 1;
    }
  }
  for (const cost::PresenceTickKindInfo& kind : cost::kPresenceTickKinds) {
    const char* why = "";
    std::unique_ptr<sim::Simulation> scenes = cost::StartPresenceAt(kind, &why);
    if (!Measure(std::move(scenes), why, kind.name, kind.prescribedCalls,
                 cost::HoldAllTimersAndLook, ticks, index++)) {
      return 1;
    }
  }
  return 0;
}
