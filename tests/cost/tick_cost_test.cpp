// The price of a tick: each typical tick makes exactly the native calls its algorithm needs and
// not one more, and the plugin allocates nothing on the heap, in those ticks or anywhere else.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "allocation_counter.h"
#include "camp_state.h"
#include "game/host.h"
#include "game/natives.h"
#include "presence_tick_kinds.h"
#include "scene/scene_state.h"
#include "scene_tick_kinds.h"
#include "sim_fixture.h"
#include "tick_kinds.h"

// ctest lists each kind by its name; gtest finds this printer next to the type.
namespace cost {
void PrintTo(const TickKindInfo& kind, std::ostream* out) { *out << kind.name; }
void PrintTo(const SceneTickKindInfo& kind, std::ostream* out) { *out << kind.name; }
void PrintTo(const PresenceTickKindInfo& kind, std::ostream* out) { *out << kind.name; }
}  // namespace cost

namespace {

constexpr int kTicksMeasured = 5;

// Counts the native calls of each of a few steady ticks and the plugin's heap allocations in
// them; `hold` keeps the timed states waiting before each tick.
class TickMeasuringTest : public SimTest {
 protected:
  void TearDown() override {
    cost::StopCountingPluginAllocations();
    SimTest::TearDown();
  }

  void ExpectSteadyTicks(int prescribedCalls, void (*hold)(sim::Simulation&)) {
    cost::StartCountingPluginAllocations();
    for (int tick = 0; tick < kTicksMeasured; ++tick) {
      hold(Sim());
      size_t before = Rec().Size();
      Sim().RunFrame();
      Focus(before);
      int natives = 0;
      int waits = 0;
      for (size_t i = before; i < Rec().Size(); ++i) {
        natives += Rec()[i].kind == sim::EventKind::Native ? 1 : 0;
        waits += Rec()[i].kind == sim::EventKind::Wait ? 1 : 0;
      }
      ASSERT_EQ(waits, 1) << "tick " << tick << " did not run to exactly one yield";
      EXPECT_EQ(natives, prescribedCalls) << "tick " << tick;
    }
    EXPECT_EQ(cost::PluginAllocations(), 0u);
  }
};

class TickCostTest : public TickMeasuringTest,
                     public ::testing::WithParamInterface<cost::TickKindInfo> {};

TEST_P(TickCostTest, MakesThePrescribedCallsAndAllocatesNothing) {
  const cost::TickKindInfo& kind = GetParam();
  const char* why = "";
  ASSERT_TRUE(cost::PrepareTicks(Sim(), kind.kind, &why)) << why;
  ExpectSteadyTicks(kind.prescribedCalls, cost::HoldTimers);
}

std::string KindName(const ::testing::TestParamInfo<cost::TickKindInfo>& info) {
  static const char* const kNames[] = {"IdleOnTimers", "IdleOnArrivals", "TargetingSadie",
                                       "ConversationFrame"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Kinds, TickCostTest, ::testing::ValuesIn(cost::kTickKinds), KindName);

// Ticks of scenes read from a game folder of their own, made for the test and removed after it.
template <typename Kind>
class GameFolderTickTest : public TickMeasuringTest, public ::testing::WithParamInterface<Kind> {
 protected:
  virtual sim::SimOptions FolderOptions() const = 0;
  sim::SimOptions Options() const override {
    sim::SimOptions options = FolderOptions();
    folder_ = std::filesystem::path(options.pluginPath).parent_path();
    return options;
  }
  void TearDown() override {
    TickMeasuringTest::TearDown();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  mutable std::filesystem::path folder_;
};

// The example modder's scene, from a game folder as in the game, alone and beside the camp.
class SceneTickCostTest : public GameFolderTickTest<cost::SceneTickKindInfo> {
 protected:
  sim::SimOptions FolderOptions() const override {
    return cost::SceneRunOptions(GetParam().besideTheCamp);
  }
};

TEST_P(SceneTickCostTest, MakesThePrescribedCallsAndAllocatesNothing) {
  const cost::SceneTickKindInfo& kind = GetParam();
  const char* why = "";
  ASSERT_TRUE(cost::PrepareSceneTicks(Sim(), kind, &why)) << why;
  ExpectSteadyTicks(kind.prescribedCalls, cost::HoldFor(kind));
  if (kind.kind != cost::SceneTickKind::IdleWithALook) return;
  // The ticks measured did look at the folder: a save is followed within the next two.
  std::ofstream(folder_ / "CampScene/scenes/quiet_reader.toml", std::ios::app) << "# saved\n";
  for (int tick = 0; tick < 2; ++tick) {
    cost::HoldAllTimersAndLook(Sim());
    Sim().RunFrame();
  }
  std::ifstream in(folder_ / "CampScene.log");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("scene \"quiet_reader\" replaced by its saved file"), std::string::npos);
}

std::string SceneKindName(const ::testing::TestParamInfo<cost::SceneTickKindInfo>& info) {
  static const char* const kNames[] = {"IdleOnTimer", "IdleOnArrival", "TargetingTheReader",
                                       "ConversationFrame", "IdleWithALook"};
  return std::string(info.param.besideTheCamp ? "BesideTheCamp" : "Alone") +
         kNames[static_cast<int>(info.param.kind)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneTickCostTest, ::testing::ValuesIn(cost::kSceneTickKinds),
                         SceneKindName);

// Seven scenes at the format's limits that come and go with the world, all there and all away, in
// a tick that reads the world: an away scene costs nothing but its share of the reading.
class PresenceTickCostTest : public GameFolderTickTest<cost::PresenceTickKindInfo> {
 protected:
  sim::SimOptions FolderOptions() const override { return cost::PresenceRunOptions(GetParam()); }
};

TEST_P(PresenceTickCostTest, MakesThePrescribedCallsAndAllocatesNothing) {
  const cost::PresenceTickKindInfo& kind = GetParam();
  const char* why = "";
  ASSERT_TRUE(cost::PreparePresenceTicks(Sim(), kind, &why)) << why;
  ExpectSteadyTicks(kind.prescribedCalls, cost::HoldAllTimersAndLook);
  // A tick between two readings reads nothing: an away scene's costs nothing at all.
  cost::HoldAllTimers(Sim());
  const uint64_t before = Rec().NativeCallsSeen();
  Sim().RunFrame();
  EXPECT_EQ(Rec().NativeCallsSeen() - before,
            static_cast<uint64_t>(kind.prescribedCalls - cost::kWorldReading));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PresenceTickCostTest, ::testing::ValuesIn(cost::kPresenceTickKinds),
                         [](const auto& info) {
                           return std::string(info.param.kind == cost::PresenceTickKind::AllThere
                                                  ? "AllThere"
                                                  : "AllAway");
                         });

class PluginAllocationTest : public SimTest {
 protected:
  void TearDown() override {
    cost::StopCountingPluginAllocations();
    SimTest::TearDown();
  }
};

// Beyond the steady ticks: the set-up with its loads, the prop sets, minutes of routines,
// prompt registration, a whole conversation with its random variations, and the prompts'
// deletion on a dead target. The script's start reads the scene files in the first frame, and
// their parser allocates there; every frame after it allocates nothing, the set-up's included,
// which the slow loads stretch over several frames.
TEST_F(PluginAllocationTest, NoneFromLoadThroughSetUpRoutinesPromptsAndAConversation) {
  World().SetOutfitLoadPolls(2);
  World().SetDefaultModelLoadPolls(2);
  RunFrames(1);
  ASSERT_EQ(Camp().setupDone, 0) << "the set-up is to be counted";
  cost::StartCountingPluginAllocations();
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  RunFor(5 * 60 * 1000);
  World().SetTarget(CampCharacter(camp::kSadie));
  RunFrames(2);
  ASSERT_TRUE(World().CompleteHold("Chat"));
  ASSERT_TRUE(RunUntil([this] { return World().SpokenLines().size() >= 17; }, 2000));
  RunFrames(10);
  World().Kill(CampCharacter(camp::kSadie));
  RunFrames(2);
  cost::StopCountingPluginAllocations();

  EXPECT_GT(CampStep(camp::kDog) + CampStep(camp::kWolf) + CampStep(camp::kHorse), 3);
  EXPECT_EQ(World().ValidPromptCount(), 0u);
  EXPECT_EQ(cost::PluginAllocations(), 0u);
}

// The counter itself: an allocation in the script's own code counts, one inside the world's
// answer to a native does not.
class AllocationCounterTest : public BareSimTest {
 protected:
  void TearDown() override {
    cost::StopCountingPluginAllocations();
    BareSimTest::TearDown();
  }
};

TEST_F(AllocationCounterTest, CountsTheScriptsAllocationsAndNotTheStandIns) {
  World().SetOverride("PlayerId", [](sim::NativeCall& c) {
    ::operator delete(::operator new(64));
    c.RunDefault();
  });
  RegisterScript([] {
    PlayerId();
    ::operator delete(::operator new(16));
    scriptWait(0);
    PlayerId();
  });
  cost::StartCountingPluginAllocations();
  RunFrames(3);
  cost::StopCountingPluginAllocations();
  EXPECT_EQ(Rec().Count("PlayerId"), 2u);
  EXPECT_EQ(cost::PluginAllocations(), 1u);
}

}  // namespace
