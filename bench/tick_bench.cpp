// Wall time of the typical ticks, with the native calls each made beside the minimum its
// algorithm prescribes. The time includes the stand-in's answers, which cost far more than the
// plugin itself; scripts/cost.sh counts the plugin's own instructions apart.

#include <benchmark/benchmark.h>

#include "cost/tick_kinds.h"

namespace {

void RunTicks(benchmark::State& state, const cost::TickKindInfo& kind) {
  const char* why = "";
  std::unique_ptr<sim::Simulation> camp = cost::StartCampAt(kind.kind, &why);
  if (camp == nullptr) {
    state.SkipWithError(why);
    return;
  }
  sim::Simulation& simulation = *camp;
  uint64_t callsBefore = simulation.GetRecorder().NativeCallsSeen();
  for (auto _ : state) {
    cost::HoldTimers(simulation);
    simulation.RunFrame();
  }
  uint64_t calls = simulation.GetRecorder().NativeCallsSeen() - callsBefore;
  state.counters["calls_per_tick"] =
      static_cast<double>(calls) / static_cast<double>(state.iterations());
  state.counters["prescribed"] = kind.prescribedCalls;
  if (!simulation.Failures().empty()) state.SkipWithError(simulation.Failures()[0].c_str());
}

}  // namespace

int main(int argc, char** argv) {
  for (const cost::TickKindInfo& kind : cost::kTickKinds) {
    benchmark::RegisterBenchmark(kind.name,
                                 [&kind](benchmark::State& state) { RunTicks(state, kind); });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
