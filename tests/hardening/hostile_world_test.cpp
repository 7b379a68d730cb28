// The plugin against a game that answers adversarially, for many frames per seed. Built with
// the sanitizers, a crash or a report ends the process; beyond that the run must keep to the
// catalogue (the stand-in fails on anything else and on a loop that never yields), move every
// routine's step only on to the next state of its cycle, stop creating entities once the camp
// stands, and never register a prompt while an earlier one of the same label is still valid.

#include "sim/hostile_world.h"

#include <cinttypes>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "camp_state.h"
#include "hardening/scene_invariants.h"
#include "sim_fixture.h"

namespace {

struct HostileRun {
  uint64_t seed;
  uint64_t startMs;  // clock reading in frame 0
  uint64_t frames;
};

// ctest lists each run by its seed; the default printer would dump the record's bytes.
void PrintTo(const HostileRun& run, std::ostream* out) { *out << "seed " << run.seed; }

// The first run starts 20 s before the low half of the clock rolls over, the second after
// several roll-overs; every run leaps the clock now and then on top.
constexpr HostileRun kRuns[] = {
    {0x5EED0001, (1ull << 32) - 20000, 200000},
    {0x5EED0002, (5ull << 32) + 123456, 200000},
    {0x5EED0003, 1000000, 200000},
};

class HostileWorldTest : public SimTest, public ::testing::WithParamInterface<HostileRun> {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    options.startMs = GetParam().startMs;
    options.keepEvents = false;
    options.maxCallsWithoutYield = hardening::kMaxCallsWithoutYield;
    options.observer = [this](const sim::Event& e) { Observe(e); };
    return options;
  }

  // Runs on every event, inside the tick, so a breach is seen where it happens.
  void Observe(const sim::Event& e) const {
    invariants_.Observe(e);
    if (e.kind == sim::EventKind::Wait) ++waits_;
    if (e.kind == sim::EventKind::Native) ++calls_[e.hash];
  }

  uint64_t Calls(const char* name) const {
    auto it = calls_.find(sim::HashOf(name));
    return it == calls_.end() ? 0 : it->second;
  }

  mutable hardening::SceneInvariants invariants_;
  mutable uint64_t waits_ = 0;
  mutable std::map<uint64_t, uint64_t> calls_;
};

TEST_P(HostileWorldTest, KeepsItsInvariantsAndMakesProgress) {
  const HostileRun& run = GetParam();
  sim::HostileWorld adversary(Sim(), run.seed);
  for (uint64_t frame = 0; frame < run.frames && invariants_.Violation().empty(); ++frame) {
    adversary.RunFrame();
    if (!Sim().Failures().empty()) break;
    invariants_.AfterFrame(World());
  }
  ASSERT_EQ(invariants_.Violation(), "");
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);

  // The run went through the hard cases and the plugin still got its work done.
  const sim::HostileTally& tally = adversary.Tally();
  std::printf("seed 0x%" PRIX64 ": %" PRIu64 " waits, %" PRIu64 " prompts registered, %" PRIu64
              " lines spoken, %" PRIu64 " prompt deletions, %" PRIu64 " walks\n",
              run.seed, waits_, Calls("PromptRegisterBegin"), Calls("PlayAmbientSpeech"),
              Calls("PromptDelete"), Calls("TaskMoveToCoord"));
  EXPECT_TRUE(Camp().setupDone);
  EXPECT_GT(tally.flippedAnswers, 0u);
  EXPECT_GT(tally.oddNumbers, 0u);
  EXPECT_GT(tally.oddHandles, 0u);
  EXPECT_GT(tally.lateLoads, 0u);
  EXPECT_GT(tally.promptsInvalidated, 0u);
  EXPECT_GT(tally.holdsCompleted, 0u);
  EXPECT_GT(tally.longSpeeches, 0u);
  EXPECT_GT(tally.clockLeaps, 0u);
  EXPECT_GT(Calls("PromptRegisterBegin"), 7u);
  EXPECT_GT(Calls("PlayAmbientSpeech"), 0u);
  EXPECT_GT(Calls("PromptDelete"), 0u);
  EXPECT_GT(Calls("TaskMoveToCoord"), 0u);
  EXPECT_GT(waits_, run.frames / 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostileWorldTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<HostileRun>& info) {
                           char name[32];
                           std::snprintf(name, sizeof name, "Seed%" PRIX64, info.param.seed);
                           return std::string(name);
                         });

}  // namespace
