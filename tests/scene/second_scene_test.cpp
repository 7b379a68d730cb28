// A scene is a slot of the record: a second scene, filled in beside the camp, is built from its
// own definitions, lives its own day on its own timer and talks only through its own character,
// while the camp goes on as before.

#include <gtest/gtest.h>

#include <cstring>

#include "camp_state.h"
#include "sim_fixture.h"

namespace {

constexpr uint32_t kAnglerModel = 0x0A11CE55;
constexpr sim::Vec3 kAnglerHome = {-300.0f, 2500.0f, 300.0f};
constexpr char kFishing[] = "WORLD_HUMAN_STAND_FISHING";
constexpr char kAskLabel[] = "Ask about the fish";

// One angler who fishes from the set-up on, wanders off 5 s later and fishes again 5 s after
// that; one prompt on the angler alone, one line in answer.
void FillFishingScene(Scene& scene) {
  SceneDefinition& d = scene.file.scene;
  std::strcpy(d.name, "fishing");
  CharacterDefinition& angler = d.characters[0];
  angler.id = "angler";
  angler.name = "the angler";
  angler.model = kAnglerModel;
  angler.position = Point(kAnglerHome.x, kAnglerHome.y, kAnglerHome.z);
  angler.heading = 90.0f;
  angler.relationship = "REL_CIVMALE";
  angler.onSpawn[0] = {.kind = ActionKind::PromptName, .text = "Angler"};
  angler.onSpawnCount = 1;
  d.characterCount = 1;
  d.setup[0] = {.kind = ActionKind::TaskScenario, .character = 0, .text = kFishing};
  d.setupCount = 1;
  RoutineDefinition& day = d.routines[0];
  day.states[0].when = {Condition::Due, 5000, {}};
  day.states[0].actions[0] = {.kind = ActionKind::Wander};
  day.states[0].actionCount = 1;
  day.states[0].next = 1;
  day.states[0].timer = Timer::Reset;
  day.states[1].when = {Condition::Due, 5000, {}};
  day.states[1].actions[0] = {.kind = ActionKind::TaskScenario, .text = kFishing};
  day.states[1].actionCount = 1;
  day.states[1].timer = Timer::Reset;
  day.stateCount = 2;
  d.routineCount = 1;

  TalkDefinition& talk = scene.file.talk;
  talk.talker = TalkerKind::OwnCharacter;
  talk.prompts[0] = {kAskLabel, "INPUT_CONTEXT_X", 1000, 0};
  talk.promptCount = 1;
  talk.conversations[0].lines[0] = {Speaker::Target, "GREET_MED", false, 2, 2};
  talk.conversations[0].lineCount = 1;
  talk.conversationCount = 1;
}

class SecondSceneTest : public SimTest {
 protected:
  // The camp stands and its first states have acted; then the fishing scene joins it.
  void AddFishingBesideTheCamp() {
    ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
    RunFor(5000);
    FillFishingScene(gScenes.slots[1]);
    gScenes.slots[1].playing = true;
    gScenes.count = 2;
    ASSERT_TRUE(RunUntil([] { return Fishing().setupDone != 0; }, 100));
  }
  static SceneState& Fishing() { return gScenes.slots[1].state; }
  uint32_t Angler() { return Fishing().characters[0]; }
  size_t CallsOn(const char* native, uint32_t ped, uint64_t second = 0) {
    size_t count = 0;
    for (size_t i : Rec().Calls(native)) {
      const auto& args = Rec()[i].args;
      count += args.at(0) == ped && (second == 0 || args.at(1) == second) ? 1 : 0;
    }
    return count;
  }
};

TEST_F(SecondSceneTest, IsBuiltAndLivesItsOwnDayOnItsOwnTimer) {
  ASSERT_NO_FATAL_FAILURE(AddFishingBesideTheCamp());
  ASSERT_EQ(World().PedsOfModel(kAnglerModel).size(), 1u);
  EXPECT_EQ(World().PedsOfModel(kAnglerModel)[0], Angler());
  const sim::Vec3 at = World().Get(Angler()).pos;
  EXPECT_FLOAT_EQ(at.x, kAnglerHome.x);
  EXPECT_FLOAT_EQ(at.y, kAnglerHome.y);
  EXPECT_EQ(CallsOn("SetPedPromptName", Angler()), 1u);
  EXPECT_EQ(CallsOn("TaskStartScenarioInPlace", Angler(), sim::Joaat(kFishing)), 1u);

  const uint32_t campTimer = Camp().lastStepTick;
  RunFor(5500);
  EXPECT_EQ(CallsOn("TaskWanderStandard", Angler()), 1u);
  EXPECT_EQ(gScenes.slots[1].state.steps[0], 1);
  RunFor(5500);
  EXPECT_EQ(CallsOn("TaskStartScenarioInPlace", Angler(), sim::Joaat(kFishing)), 2u);
  EXPECT_EQ(gScenes.slots[1].state.steps[0], 0);
  EXPECT_EQ(Camp().lastStepTick, campTimer) << "the angler's steps reset the camp's timer";
  EXPECT_EQ(World().PedsOfModel(sim::Joaat("cs_mrsadler")).size(), 1u) << "one camp still";
}

TEST_F(SecondSceneTest, TalksOnlyThroughItsOwnCharacter) {
  ASSERT_NO_FATAL_FAILURE(AddFishingBesideTheCamp());
  const uint32_t stranger = World().AddPed(kAnglerModel, sim::Vec3{-310.0f, 2500.0f, 300.0f});
  World().SetTarget(stranger);
  RunFrames(3);
  EXPECT_EQ(World().FindPromptByLabel(kAskLabel), nullptr) << "a prompt on a stranger";

  World().SetTarget(Angler());
  RunFrames(2);
  const sim::PromptState* ask = World().FindPromptByLabel(kAskLabel);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->group, World().GroupIdFor(Angler()));
  EXPECT_EQ(ask->control, sim::Joaat("INPUT_CONTEXT_X"));
  EXPECT_EQ(ask->holdMs, 1000);
  EXPECT_EQ(World().ValidPromptCount(), 1u) << "the camp's prompts went onto the angler";

  const size_t before = World().SpokenLines().size();
  ASSERT_TRUE(World().CompleteHold(kAskLabel));
  RunFor(10000);
  ASSERT_EQ(World().SpokenLines().size(), before + 1);
  EXPECT_EQ(World().SpokenLines().back().speaker, Angler());
  EXPECT_EQ(World().SpokenLines().back().lineName, "GREET_MED");
}

// A file may give the talker's model as a hash; then any ped of that model is a talker, as with
// a name, and no name is asked of the game.
TEST_F(SecondSceneTest, ATalkerByModelHashTalksThroughAnyPedOfThatModel) {
  ASSERT_NO_FATAL_FAILURE(AddFishingBesideTheCamp());
  TalkDefinition& talk = gScenes.slots[1].file.talk;
  talk.talker = TalkerKind::ByModel;
  talk.talkerModel = nullptr;
  talk.talkerModelHash = kAnglerModel;
  const uint32_t stranger = World().AddPed(kAnglerModel, sim::Vec3{-310.0f, 2500.0f, 300.0f});
  World().SetTarget(stranger);
  RunFrames(3);
  const sim::PromptState* ask = World().FindPromptByLabel(kAskLabel);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->group, World().GroupIdFor(stranger));
}

}  // namespace
