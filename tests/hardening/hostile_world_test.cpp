// The plugin against a game that answers adversarially, for many frames per seed. Built with
// the sanitizers, a crash or a report ends the process; beyond that the run must keep to the
// catalogue (the stand-in fails on anything else and on a loop that never yields), keep every
// step index in its range, stop creating entities once the camp stands, and never register a
// prompt while an earlier one of the same label is still valid.

#include "sim/hostile_world.h"

#include <cinttypes>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "scene/scene_state.h"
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

// The longest stretch the plugin can make without a wait is one interaction stage in which
// all seven prompts are created and play their conversations with lines that end at once:
// about 7 * (14 + 17 * 15) calls. Anything far beyond is a loop that forgot to yield.
constexpr uint64_t kMaxCallsWithoutYield = 5000;
// The player, the adversary's three bystanders, the four characters and five objects of a
// successful set-up, and the leftovers of the set-up attempts the adversary spoiled.
constexpr size_t kMaxEntities = 64;

struct StepRange {
  const char* name;
  int32_t SceneState::*field;
  int32_t last;
};
constexpr StepRange kStepRanges[] = {
    {"sadieStep", &SceneState::sadieStep, 11},
    {"dogStep", &SceneState::dogStep, 8},
    {"wolfStep", &SceneState::wolfStep, 6},
    {"horseStep", &SceneState::horseStep, 3},
};

class HostileWorldTest : public SimTest, public ::testing::WithParamInterface<HostileRun> {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    options.startMs = GetParam().startMs;
    options.keepEvents = false;
    options.maxCallsWithoutYield = kMaxCallsWithoutYield;
    options.observer = [this](const sim::Event& e) { Observe(e); };
    return options;
  }

  void Violation(const std::string& what) const {
    if (violation_.empty()) {
      violation_ = what + " (frame " + std::to_string(Frame()) + ")";
    }
  }
  uint64_t Frame() const { return sim::Simulation::Current()->Frame(); }

  // Runs on every event, inside the tick, so a breach is seen where it happens.
  void Observe(const sim::Event& e) const {
    for (const StepRange& range : kStepRanges) {
      int32_t step = gScene.*range.field;
      if (step < 0 || step > range.last) {
        Violation(std::string(range.name) + " = " + std::to_string(step) + " out of range");
      }
    }
    if (e.kind == sim::EventKind::Wait) ++waits_;
    if (e.kind != sim::EventKind::Native) return;
    ++calls_[e.hash];
    if (e.hash == sim::HashOf("PromptSetText") && e.texts.size() > 1) {
      CheckOneValidPromptPerLabel(e.texts[1], static_cast<uint32_t>(e.args[0]));
    }
  }

  // A prompt never becomes valid again once it is not, so each label keeps only the handles
  // that are still valid: the check stays short over hundreds of thousands of registrations.
  void CheckOneValidPromptPerLabel(const std::string& label, uint32_t handle) const {
    if (label.empty()) return;
    sim::World& world = sim::Simulation::Current()->GetWorld();
    std::vector<uint32_t>& handles = labelled_[label];
    handles.push_back(handle);
    std::vector<uint32_t> stillValid;
    for (uint32_t h : handles) {
      const sim::PromptState* p = world.FindPrompt(h);
      if (p != nullptr && p->valid && p->text == label) stillValid.push_back(h);
    }
    handles = stillValid;
    if (handles.size() > 1) Violation("\"" + label + "\" registered while still valid");
  }

  uint64_t Calls(const char* name) const {
    auto it = calls_.find(sim::HashOf(name));
    return it == calls_.end() ? 0 : it->second;
  }

  mutable std::string violation_;
  mutable uint64_t waits_ = 0;
  mutable std::map<uint64_t, uint64_t> calls_;
  mutable std::map<std::string, std::vector<uint32_t>> labelled_;
};

TEST_P(HostileWorldTest, KeepsItsInvariantsAndMakesProgress) {
  const HostileRun& run = GetParam();
  sim::HostileWorld adversary(Sim(), run.seed);
  size_t pedsAtSetup = 0;
  size_t objectsAtSetup = 0;
  bool spawned = false;
  for (uint64_t frame = 0; frame < run.frames && violation_.empty(); ++frame) {
    adversary.RunFrame();
    if (!Sim().Failures().empty()) break;
    if (World().EntityCount() > kMaxEntities) {
      Violation(std::to_string(World().EntityCount()) + " entities in the world");
    }
    if (!spawned && gScene.sceneSpawned) {
      spawned = true;
      pedsAtSetup = World().PedsCreated().size();
      objectsAtSetup = World().ObjectsCreated().size();
    }
    if (spawned && (World().PedsCreated().size() != pedsAtSetup ||
                    World().ObjectsCreated().size() != objectsAtSetup)) {
      Violation("an entity was created after the camp was set up");
    }
  }
  ASSERT_EQ(violation_, "");
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);

  // The run went through the hard cases and the plugin still got its work done.
  const sim::HostileTally& tally = adversary.Tally();
  std::printf("seed 0x%" PRIX64 ": %" PRIu64 " waits, %" PRIu64 " prompts registered, %" PRIu64
              " lines spoken, %" PRIu64 " prompt deletions, %" PRIu64 " walks\n",
              run.seed, waits_, Calls("PromptRegisterBegin"), Calls("PlayAmbientSpeech"),
              Calls("PromptDelete"), Calls("TaskMoveToCoord"));
  EXPECT_TRUE(gScene.sceneSpawned);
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
