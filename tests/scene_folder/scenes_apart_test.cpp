// Scenes beside each other in the stand-in game, with real files: a wait or a conversation of
// one scene pauses that scene alone. The camp's minute of coffee holds no modder's character, a
// modder's prompt answers while a camp conversation plays, a modder's waiting set-up holds
// nothing of the camp, and the camp makes the calls it makes alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/scene_context.h"
#include "scene_folder_fixture.h"
#include "settings/plugin_files.h"
#include "sim/catalogue.h"

namespace {

// A lamplighter whose day turns her every 3 s, on her scene's own timer.
constexpr uint32_t kStepMs = 3000;
constexpr char kLamplighter[] = R"(name = "lamplighter"

[[characters]]
id = "lamplighter"
name = "the lamplighter"
model = 0x7A110111
place = [-400.0, 700.0, 110.0]
relationship = "REL_CIVMALE"

[[routines]]
character = "lamplighter"

[[routines.states]]
after_ms = 3000
actions = [{ face = 10.0 }]
reset_timer = true

[[routines.states]]
after_ms = 3000
actions = [{ face = 20.0 }]
reset_timer = true
)";

// A hand whose set-up waits 20 s before it names him.
constexpr uint32_t kSetupWaitMs = 20000;
constexpr char kLateHand[] = R"(name = "late_hand"

[[characters]]
id = "hand"
name = "the hand"
model = 0x7A110111
place = [-420.0, 720.0, 110.0]
relationship = "REL_CIVMALE"

[setup]
steps = [{ wait = 20000 }, { character = "hand", prompt_name = "Hand" }]
)";

constexpr uint32_t kFrameMs = 33;

class ScenesApartTest : public SceneFolderTest {
 protected:
  // Sadie at the spot of her coffee, on the state that drinks it: its actions end in the
  // camp's one wait of a minute.
  void StartSadiesMinuteOfCoffee() {
    const RoutineDefinition& day = gScenes.slots[kCampSlot].file.scene.routines[0];
    for (int32_t i = 0; i < day.stateCount; ++i) {
      const RoutineState& state = day.states[i];
      const SceneAction& last = state.actions[state.actionCount - 1];
      if (state.actionCount == 0 || last.kind != ActionKind::Wait || last.waitMs != 60000) continue;
      const Vector3& at = state.when.point;
      World().Get(CampCharacter(camp::kSadie)).pos = {at.x, at.y, at.z};
      Camp().steps[0] = i;
      return;
    }
    FAIL() << "Sadie's day has no state that waits a minute";
  }
};

TEST_F(ScenesApartTest, TheCampsMinuteOfCoffeeDoesNotDelayAModdersTimedState) {
  PutScene("lamplighter.toml", kLamplighter);
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone && SceneStands("lamplighter"); }, 60000 / 33));
  ASSERT_NO_FATAL_FAILURE(StartSadiesMinuteOfCoffee());
  const uint64_t coffeeFrom = Sim().NowMs();
  const int32_t coffee = Camp().steps[0];
  // Her state changes once in every 3 s while the camp's minute runs: in the first frame at or
  // after 3 s from the last change, so less than a frame late.
  const Scene& scene = *SceneNamed("lamplighter");
  std::vector<uint64_t> changes;
  int32_t step = scene.state.steps[0];
  for (uint64_t frame = 0; frame < 50000 / kFrameMs && changes.size() < 15; ++frame) {
    RunFrames(1);
    if (scene.state.steps[0] != step) {
      step = scene.state.steps[0];
      changes.push_back(Sim().NowMs());
    }
  }
  ASSERT_EQ(changes.size(), 15u) << "she stood still";
  for (size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GE(changes[i] - changes[i - 1], kStepMs) << "change " << i;
    EXPECT_LT(changes[i] - changes[i - 1], kStepMs + kFrameMs) << "change " << i;
  }
  // All that time the camp was in its minute, which ends on its own clock.
  EXPECT_EQ(Camp().steps[0], coffee);
  ASSERT_TRUE(RunUntil([coffee] { return Camp().steps[0] != coffee; }, 20000 / 33));
  EXPECT_GE(Sim().NowMs() - coffeeFrom, 60000u);
}

TEST_F(ScenesApartTest, AModdersPromptAnswersAndPlaysWhileACampConversationPlays) {
  PutScene("quiet_reader.toml", Example());
  RunUntilBothStand();
  // Her model is Sadie's: the camp's seven prompts show on her beside her own.
  World().SetTarget(Reader());
  ASSERT_TRUE(RunUntil([this] { return World().ValidPromptCount() == 8; }, 300));
  World().SetSpeechFrames(150);  // five seconds a line
  ASSERT_TRUE(World().CompleteHold("Chat"));
  ASSERT_TRUE(RunUntil([this] { return !World().SpokenLines().empty(); }, 30));
  const sim::PromptState* hers = World().FindPromptByLabel(kAskLabel);
  ASSERT_NE(hers, nullptr);
  // Held for 2 s, while the camp's conversation of seven lines of 5 s plays on.
  World().HoldControl(hers->control, 2000);
  RunFor(60000);
  auto frameOf = [this](const char* lineName) {
    for (const sim::SpokenLine& line : World().SpokenLines())
      if (line.lineName == lineName) return line.frame;
    return UINT64_MAX;
  };
  const uint64_t heldFrom = frameOf("GREET_UNCLE_SECOND_BEECHERS_CHILLING_CONV");
  const uint64_t hersBegan = frameOf("GREET_MED");
  ASSERT_NE(hersBegan, UINT64_MAX) << "her prompt did not answer while the camp's played";
  EXPECT_LT(hersBegan, heldFrom + 3000 / kFrameMs);
  EXPECT_GT(frameOf("GREET_SECOND_RESPONSE_GENERAL_CONV"), hersBegan)
      << "the camp's conversation ended before hers began";
  EXPECT_NE(frameOf("GOING_WELL"), UINT64_MAX) << "her conversation did not play to its end";
}

TEST_F(ScenesApartTest, AWaitInAModdersSetupDoesNotDelayTheCamp) {
  PutScene("late_hand.toml", kLateHand);
  const uint64_t start = Sim().NowMs();
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 60000 / 33)) << "no camp";
  const uint64_t campStood = Sim().NowMs() - start;
  EXPECT_FALSE(SceneStands("late_hand"));
  EXPECT_LT(campStood, kSetupWaitMs) << "the camp stood only after the hand's wait";
  // While the hand's set-up waits, the camp's prompts come and a conversation plays.
  ASSERT_NO_FATAL_FAILURE(TargetSadie());
  ASSERT_TRUE(World().CompleteHold("Chat"));
  ASSERT_TRUE(RunUntil([this] { return !World().SpokenLines().empty(); }, 30));
  ASSERT_TRUE(RunUntil([] { return SceneStands("late_hand"); }, (kSetupWaitMs + 5000) / kFrameMs));
  EXPECT_GE(Sim().NowMs() - start, kSetupWaitMs);
}

// The camp's calls, by name and frame, as its own context made them beside a modder's scene, and
// as the camp alone makes them; the script's own calls at its start are left out of both.
struct CampCall {
  std::string name;
  uint64_t frame;
  bool operator==(const CampCall&) const = default;
};
void PrintTo(const CampCall& call, std::ostream* out) {
  *out << call.name << " in frame " << call.frame;
}

std::vector<CampCall> CampCallsFor(uint64_t ms, const char* sceneFile) {
  settings_test::ScratchFolder scratch;
  if (sceneFile != nullptr) {
    std::filesystem::create_directories(scratch.Join("CampScene/scenes"));
    settings_test::WriteFile(scratch.Join("CampScene/scenes/scene.toml"), sceneFile);
  }
  std::vector<CampCall> calls;
  bool ticking = false;
  sim::SimOptions options;
  options.pluginPath = scratch.Join("CampScene.asi");
  options.keepEvents = false;
  options.observer = [&](const sim::Event& event) {
    if (event.kind != sim::EventKind::Native) return;
    const int32_t context = CurrentSceneContext();
    const bool camps = sceneFile != nullptr ? context == kCampSlot : context < 0;
    // The camp's frames begin with its map layers.
    const sim::NativeInfo* native = sim::FindNative(event.hash);
    const std::string name = native != nullptr ? native->name : "unknown";
    ticking = ticking || (camps && name == "RequestImap");
    if (camps && ticking) calls.push_back({name, event.frame});
  };
  {
    sim::Simulation simulation(options);
    sim::FreshLoad(simulation);
    simulation.RunFor(ms);
    EXPECT_TRUE(simulation.Failures().empty());
  }
  ResetPluginFilesForFreshLoad();
  return calls;
}

TEST(ScenesApartCallsTest, TheCampMakesTheCallsOfTheCampAloneBesideAModdersScene) {
  // The set-up with its waits, the first states of the day, the minute of Sadie's walk.
  constexpr uint64_t kSpanMs = 80000;
  const std::vector<CampCall> alone = CampCallsFor(kSpanMs, nullptr);
  ASSERT_GT(alone.size(), 1000u);
  EXPECT_EQ(CampCallsFor(kSpanMs, kLamplighter), alone);
  EXPECT_EQ(CampCallsFor(kSpanMs, kLateHand), alone);
}

}  // namespace
