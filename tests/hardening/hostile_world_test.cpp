// The plugin against a game that answers adversarially, for many frames per seed, through the
// game's life: script restarts, loaded saves (some into a world that hands old handle numbers
// out again), plugin reloads, the player's and Sadie's deaths, full pools, a settings file
// that turns RebuildWhenGone on and off, and a clock that jumps, a weather that turns and a
// player who rides in and out of range and teleports; one run has a modder's scene beside the
// camp, each on a context of its own. Built with the sanitizers, a crash or a report ends the
// process; beyond that the run must keep to the catalogue (the stand-in fails on anything else
// and on a loop that never yields) and to the shared invariants: steps that only move on (or
// start afresh with a camp built again), nothing created while the camp stands, no prompt
// registered twice, and never a camp counted twice.

#include "sim/hostile_world.h"

#include <stdlib.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "camp_state.h"
#include "hardening/coming_scene.h"
#include "hardening/scene_invariants.h"
#include "sim_fixture.h"

namespace {

struct HostileRun {
  uint64_t seed;
  uint64_t startMs;  // clock reading in frame 0
  uint64_t frames;
  // A modder's scene plays beside the camp, each on a context of its own, abandoned in the
  // middle of its waits by restarts, loads and reloads.
  bool besideAScene = false;
  // A scene that comes and goes with the world beside the camp (coming_scene.h), brought and
  // taken away by the clock's jumps and the player's rides and teleports.
  bool withAComingScene = false;
};

// ctest lists each run by its seed; the default printer would dump the record's bytes.
void PrintTo(const HostileRun& run, std::ostream* out) { *out << "seed " << run.seed; }

// The first run starts 20 s before the low half of the clock rolls over, the second after
// several roll-overs; every run leaps the clock now and then on top.
constexpr HostileRun kRuns[] = {
    {0x5EED0001, (1ull << 32) - 20000, 200000},
    {0x5EED0002, (5ull << 32) + 123456, 200000},
    {0x5EED0003, 1000000, 200000},
    {0x5EED0004, 1000000, 100000, true},
    {0x5EED0005, 1000000, 100000, false, true},
};

// A drover far from the camp whose set-up and day wait, with a prompt of his own that plays a
// conversation: a scene with every kind of pause, of a model the camp does not use.
constexpr uint32_t kDroverModel = 0x7A110111;
constexpr char kDroverScene[] = R"(name = "drover"

[[characters]]
id = "drover"
name = "the drover"
model = 0x7A110111
place = [-400.0, 700.0, 110.0]
relationship = "REL_CIVMALE"

[setup]
steps = [{ wait = 3000 }, { character = "drover", prompt_name = "Drover" }]

[[routines]]
character = "drover"

[[routines.states]]
after_ms = 4000
actions = [{ face = 10.0 }, { wait = 5000 }, { face = 20.0 }]
reset_timer = true

[talker]
character = "drover"

[[prompts]]
label = "Ask the way"
control = "INPUT_CONTEXT_B"
hold_ms = 700
conversation = "way"

[[conversations]]
id = "way"
lines = [{ player = "GREET_MED", variation = 1 }, { target = "GREET_JOHN", variation = 2 }]
)";

class HostileWorldTest : public SimTest, public ::testing::WithParamInterface<HostileRun> {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    // A folder of the plugin's own, where the adversary writes its settings and it keeps its log.
    folder_ = (std::filesystem::temp_directory_path() / "camp-hostile-XXXXXX").string();
    if (mkdtemp(folder_.data()) == nullptr) folder_.clear();
    options.pluginPath = folder_ + "/CampScene.asi";
    if (GetParam().besideAScene && !folder_.empty()) {
      std::error_code error;
      std::filesystem::create_directories(folder_ + "/CampScene/scenes", error);
      std::ofstream(folder_ + "/CampScene/scenes/drover.toml") << kDroverScene;
    }
    if (GetParam().withAComingScene && !folder_.empty()) {
      std::error_code error;
      std::filesystem::create_directories(folder_ + "/CampScene/scenes", error);
      std::ofstream(folder_ + "/CampScene/scenes/watcher.toml") << hardening::kWatcherScene;
    }
    options.startMs = GetParam().startMs;
    options.keepEvents = false;
    options.maxCallsWithoutYield = hardening::kMaxCallsWithoutYield;
    options.observer = [this](const sim::Event& e) { Observe(e); };
    return options;
  }

  void TearDown() override {
    SimTest::TearDown();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  sim::HostileLife Life() {
    sim::HostileLife life;
    life.reloadPlugin = [this] { sim::ReloadPlugin(Sim()); };
    life.settingsPath = folder_ + "/CampScene.ini";
    life.eventsEveryFrame = true;
    return life;
  }

  // Runs on every event, inside the tick, so a breach is seen where it happens.
  void Observe(const sim::Event& e) const {
    invariants_.Observe(e);
    if (e.kind == sim::EventKind::Wait) ++waits_;
    if (e.kind == sim::EventKind::Native) ++calls_[e.hash];
    if (e.kind == sim::EventKind::Native && e.hash == sim::HashOf("CreatePed") && !e.args.empty() &&
        e.args[0] == kDroverModel) {
      ++droverSpawns_;
    }
    if (e.kind == sim::EventKind::Native && e.hash == sim::HashOf("CreatePed") && !e.args.empty() &&
        e.args[0] == hardening::kWatcherModel) {
      ++watcherSpawns_;
    }
    // Read at the game's calls only: between a reload's two instances the state is not one.
    if (e.kind != sim::EventKind::Native) return;
    if (Camp().setupDone != 0 && !campStood_) ++campsSetUp_;
    campStood_ = Camp().setupDone != 0;
  }

  uint64_t Calls(const char* name) const {
    auto it = calls_.find(sim::HashOf(name));
    return it == calls_.end() ? 0 : it->second;
  }

  mutable hardening::SceneInvariants invariants_;
  mutable uint64_t waits_ = 0;
  mutable std::map<uint64_t, uint64_t> calls_;
  mutable bool campStood_ = false;
  mutable uint64_t campsSetUp_ = 0;  // the first set-up and every camp built again
  mutable uint64_t droverSpawns_ = 0;
  mutable uint64_t watcherSpawns_ = 0;
  mutable std::string folder_;
};

TEST_P(HostileWorldTest, KeepsItsInvariantsAndMakesProgress) {
  const HostileRun& run = GetParam();
  ASSERT_FALSE(folder_.empty()) << "no temporary folder";
  if (run.besideAScene) invariants_.AllowScene(kDroverModel, 1);
  if (run.withAComingScene) {
    invariants_.WatchComingScene(hardening::kWatcherName, hardening::kWatcherModel, 1);
  }
  sim::HostileWorld adversary(Sim(), run.seed, Life());
  for (uint64_t frame = 0; frame < run.frames && invariants_.Violation().empty(); ++frame) {
    adversary.RunFrame();
    if (!Sim().Failures().empty()) break;
    invariants_.AfterFrame(World(), &adversary);
  }
  ASSERT_EQ(invariants_.Violation(), "") << "seed " << run.seed;
  // Registered at least: a load's loading screen or a reload may have the next start pending.
  EXPECT_NE(Sim().State(), sim::ScriptState::None);
  EXPECT_NE(Sim().State(), sim::ScriptState::Finished);
  EXPECT_NE(Sim().State(), sim::ScriptState::Abandoned);

  // The run went through the hard cases and the plugin still got its work done.
  const sim::HostileTally& tally = adversary.Tally();
  std::printf("seed 0x%" PRIX64 ": %" PRIu64 " waits, %" PRIu64 " prompts registered, %" PRIu64
              " lines spoken, %" PRIu64 " prompt deletions, %" PRIu64 " walks, %" PRIu64
              " camps set up; %" PRIu64 " restarts, %" PRIu64 " loads (%" PRIu64
              " reusing handles), %" PRIu64 " reloads, %" PRIu64 " player deaths, %" PRIu64
              " of Sadie, %" PRIu64 " full pools, %" PRIu64 " settings files (%" PRIu64
              " with RebuildWhenGone)\n",
              run.seed, waits_, Calls("PromptRegisterBegin"), Calls("PlayAmbientSpeech"),
              Calls("PromptDelete"), Calls("TaskMoveToCoord"), campsSetUp_, tally.scriptRestarts,
              tally.savesLoaded, tally.savesWithHandlesReused, tally.pluginReloads,
              tally.playerDeaths, tally.sadieDeaths, tally.poolsFilled, tally.settingsWritten,
              tally.rebuildWhenGoneWritten);
  // The camp stood, and stood again after the events that took it away.
  EXPECT_GT(campsSetUp_, 3u);
  for (uint64_t events :
       {tally.scriptRestarts, tally.savesLoaded, tally.savesWithHandlesReused, tally.pluginReloads,
        tally.playerDeaths, tally.sadieDeaths, tally.poolsFilled, tally.rebuildWhenGoneWritten}) {
    EXPECT_GT(events, 0u);
  }
  EXPECT_GT(tally.flippedAnswers, 0u);
  EXPECT_GT(tally.oddNumbers, 0u);
  EXPECT_GT(tally.oddHandles, 0u);
  EXPECT_GT(tally.lateLoads, 0u);
  EXPECT_GT(tally.promptsInvalidated, 0u);
  EXPECT_GT(tally.holdsCompleted, 0u);
  EXPECT_GT(tally.longSpeeches, 0u);
  EXPECT_GT(tally.clockLeaps, 0u);
  // The surroundings changed under the plugin too.
  for (uint64_t changes :
       {tally.clockJumps, tally.weatherChanges, tally.playerRides, tally.playerTeleports}) {
    EXPECT_GT(changes, 0u);
  }
  EXPECT_GT(Calls("PromptRegisterBegin"), 7u);
  EXPECT_GT(Calls("PlayAmbientSpeech"), 0u);
  EXPECT_GT(Calls("PromptDelete"), 0u);
  EXPECT_GT(Calls("TaskMoveToCoord"), 0u);
  EXPECT_GT(waits_, run.frames / 4);
  // The drover stood, and stood again after the loads that took him away.
  if (run.besideAScene) EXPECT_GT(droverSpawns_, 1u);
  // The watcher came and went, and came again.
  if (run.withAComingScene) {
    std::printf("seed 0x%" PRIX64 ": the watcher made %" PRIu64 " times, %" PRIu64
                " readings of the hour\n",
                run.seed, watcherSpawns_, Calls("GetClockHours"));
    EXPECT_GT(watcherSpawns_, 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostileWorldTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<HostileRun>& info) {
                           char name[32];
                           std::snprintf(name, sizeof name, "Seed%" PRIX64, info.param.seed);
                           return std::string(name);
                         });

}  // namespace
