// A modder's scene beside the camp, written in code so each fixture holds only what shows its
// fault: no step acts on a character the game did not make or has lost, a kept handle is its own
// only while it names the model made there, the scene's own talker is known by handle and model,
// a timed state waits its full time however its scene's other routines waited, and an object is
// loaded before it is made and checked after.

#include <gtest/gtest.h>

#include <cstring>

#include "camp_state.h"
#include "expected_calls.h"
#include "sim_fixture.h"

namespace {

using expect::Call;
using expect::F;
using Steps = std::vector<expect::Step>;

constexpr uint32_t kFarmerModel = 0x0FA12E25;
constexpr uint32_t kGoatModel = 0x0060A7E5;
constexpr uint32_t kCrateModel = 0x0C2A7E01;
constexpr uint32_t kOutfit = 0x0B1E0F17;
constexpr char kAskLabel[] = "Ask about the goats";

// A farmer and, where asked, a goat, both on the scene's own relationship group.
void AddCharacter(SceneDefinition& d, const char* id, uint32_t model, float x) {
  CharacterDefinition& c = d.characters[d.characterCount++];
  c.id = id;
  c.name = id;
  c.model = model;
  c.position = Point(x, 2500.0f, 300.0f);
  c.relationship = "REL_CIVMALE";
}

class ModderSceneTest : public SimTest {
 protected:
  // The camp stands and goes on; the farm scene, as the test filled it, joins it.
  void SetUp() override {
    SimTest::SetUp();
    std::strcpy(Farm().name, "farm");
    AddCharacter(Farm(), "farmer", kFarmerModel, -300.0f);
  }
  void StartFarm() {
    ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
    gScenes.slots[1].playing = true;
    gScenes.count = 2;
  }
  // Until the farm's first attempt has made its farmer: the camp's first tick holds the script.
  void StartFarmAndRunUntilTheFarmerIsMade() {
    ASSERT_NO_FATAL_FAILURE(StartFarm());
    ASSERT_TRUE(RunUntil([] { return FarmState().characters[0] != 0; }, 400));
  }
  void StartFarmAndRunUntilItStands() {
    ASSERT_NO_FATAL_FAILURE(StartFarm());
    ASSERT_TRUE(RunUntil([] { return FarmState().setupDone != 0; }, 400));
  }
  static SceneDefinition& Farm() { return gScenes.slots[1].file.scene; }
  static TalkDefinition& FarmTalk() { return gScenes.slots[1].file.talk; }
  static SceneState& FarmState() { return gScenes.slots[1].state; }
  size_t CallsOn(const char* native, uint64_t first) {
    size_t count = 0;
    for (size_t i : Rec().Calls(native)) count += Rec()[i].args.at(0) == first ? 1 : 0;
    return count;
  }
};

// A goat whose model is not valid is never made: its spawn steps are not applied to handle 0,
// attempt after attempt, while the farmer's are applied to him once.
TEST_F(ModderSceneTest, SpawnStepsSkipACharacterTheGameDidNotMake) {
  AddCharacter(Farm(), "goat", kGoatModel, -290.0f);
  for (CharacterDefinition& c : Farm().characters) {
    c.onSpawn[0] = {.kind = ActionKind::PromptName, .text = "Farm hand"};
    c.onSpawnCount = 1;
  }
  World().SetModelValid(kGoatModel, false);
  ASSERT_NO_FATAL_FAILURE(StartFarmAndRunUntilTheFarmerIsMade());
  RunFrames(10);
  ASSERT_EQ(FarmState().setupDone, 0);
  EXPECT_EQ(CallsOn("SetPedPromptName", 0), 0u);
  EXPECT_EQ(CallsOn("SetPedPromptName", FarmState().characters[0]), 1u);
}

// The goat is gone while the scene goes on: its routine's outfit asks the game its model, which
// is 0, and asks for no outfit of model 0, which would never load.
TEST_F(ModderSceneTest, AnOutfitOfACharacterWhoIsGoneAsksForNothing) {
  AddCharacter(Farm(), "goat", kGoatModel, -290.0f);
  RoutineDefinition& day = Farm().routines[0];
  day.character = 1;
  day.states[0].when = {Condition::Due, 1000, {}};
  day.states[0].actions[0] = {.kind = ActionKind::Outfit, .outfit = kOutfit};
  day.states[0].actionCount = 1;
  day.states[0].timer = Timer::Reset;
  day.stateCount = 1;
  Farm().routineCount = 1;
  ASSERT_NO_FATAL_FAILURE(StartFarmAndRunUntilItStands());
  World().Vanish(FarmState().characters[1]);
  RunFor(5000);
  EXPECT_GE(CallsOn("GetEntityModel", FarmState().characters[1]), 2u) << "the routine acted";
  EXPECT_EQ(CallsOn("RequestMetaPedOutfit", 0), 0u);
}

// During a failing set-up the farmer and the crate are gone and the game has given their
// numbers to a stranger and another object: the retry makes both anew instead of adopting them.
TEST_F(ModderSceneTest, ARetriedSetupMakesAgainWhatsNumberNamesAnotherModel) {
  AddCharacter(Farm(), "goat", kGoatModel, -290.0f);
  Farm().objects[0] = {kCrateModel, Point(-295.0f, 2500.0f, 300.0f), 0.0f};
  Farm().objectCount = 1;
  World().SetModelValid(kGoatModel, false);
  ASSERT_NO_FATAL_FAILURE(StartFarmAndRunUntilTheFarmerIsMade());
  const Ped farmer = FarmState().characters[0];
  const Entity crate = FarmState().objects[0];
  ASSERT_NE(farmer, 0u);
  ASSERT_NE(crate, 0u);
  World().HandNumberToStranger(farmer);
  World().HandNumberToStranger(crate);
  World().SetModelValid(kGoatModel, true);
  ASSERT_TRUE(RunUntil([] { return FarmState().setupDone != 0; }, 400));

  EXPECT_NE(FarmState().characters[0], farmer);
  EXPECT_NE(FarmState().objects[0], crate);
  EXPECT_EQ(World().Get(FarmState().characters[0]).model, kFarmerModel);
  EXPECT_EQ(World().Get(FarmState().objects[0]).model, kCrateModel);
  EXPECT_EQ(World().Get(farmer).model, sim::World::kStrangerPedModel) << "the stranger is left be";
}

// The farmer is gone and a stranger has his number: the stranger gets none of the farm's
// prompts, though the number is the one the scene talks through.
TEST_F(ModderSceneTest, AStrangerWhoInheritsTheTalkersNumberGetsNoPrompt) {
  FarmTalk().talker = TalkerKind::OwnCharacter;
  FarmTalk().talkerCharacter = 0;
  FarmTalk().prompts[0] = {kAskLabel, "INPUT_CONTEXT_X", 1000, 0};
  FarmTalk().promptCount = 1;
  FarmTalk().conversations[0].lines[0] = {Speaker::Target, "GREET_MED", false, 2, 2};
  FarmTalk().conversations[0].lineCount = 1;
  FarmTalk().conversationCount = 1;
  ASSERT_NO_FATAL_FAILURE(StartFarmAndRunUntilItStands());
  World().HandNumberToStranger(FarmState().characters[0]);
  World().SetTarget(FarmState().characters[0]);
  RunFrames(30);
  EXPECT_EQ(World().FindPromptByLabel(kAskLabel), nullptr);
}

// The farmer's routine waits 50 ms and resets the timer; the goat's first state is due ten
// minutes after the last reset. It acts ten minutes after that reset, not in the same tick.
TEST_F(ModderSceneTest, ATimedStateWaitsItsTimeFromTheLastResetNeverLess) {
  AddCharacter(Farm(), "goat", kGoatModel, -290.0f);
  RoutineDefinition& farmer = Farm().routines[0];
  farmer.character = 0;
  farmer.states[0].when = {Condition::Always, 0, {}};
  farmer.states[0].actions[0] = {.kind = ActionKind::Wait, .waitMs = 50};
  farmer.states[0].actionCount = 1;
  farmer.states[0].next = 1;
  farmer.states[0].timer = Timer::Reset;
  farmer.states[1].when = {Condition::Due, 86400000, {}};
  farmer.states[1].next = 1;
  farmer.stateCount = 2;
  RoutineDefinition& goat = Farm().routines[1];
  goat.character = 1;
  goat.states[0].when = {Condition::Due, 600000, {}};
  goat.states[0].actions[0] = {.kind = ActionKind::Wander};
  goat.states[0].actionCount = 1;
  goat.states[0].next = 1;
  goat.states[1] = goat.states[0];
  goat.states[1].when.dueMs = 86400000;
  goat.stateCount = 2;
  Farm().routineCount = 2;
  ASSERT_NO_FATAL_FAILURE(StartFarmAndRunUntilItStands());
  ASSERT_TRUE(RunUntil([] { return FarmState().steps[0] == 1; }, 100));
  const uint32_t reset = FarmState().lastStepTick;

  RunUntil([] { return FarmState().steps[1] == 1; }, 700000 / 33);
  ASSERT_EQ(FarmState().steps[1], 1);
  size_t wander = 0;  // the goat's; the camp's horse wanders too
  for (size_t i : Rec().Calls("TaskWanderStandard"))
    if (wander == 0 && Rec()[i].args.at(0) == FarmState().characters[1]) wander = i;
  ASSERT_NE(wander, 0u);
  EXPECT_GE(static_cast<uint32_t>(Rec()[wander].timeMs) - reset, 600000u);
}

// A modder's object is loaded as a character's model is, released once made, checked to
// exist, and only then turned and grounded.
TEST_F(ModderSceneTest, AnObjectsModelIsLoadedBeforeItIsMadeAndTheObjectCheckedAfter) {
  Farm().objects[0] = {kCrateModel, Point(-295.0f, 2501.0f, 300.5f), 30.0f};
  Farm().objectCount = 1;
  World().SetModelLoadPolls(kCrateModel, 2);
  ASSERT_NO_FATAL_FAILURE(StartFarmAndRunUntilItStands());
  const std::vector<size_t> made = Rec().Calls("CreateObject");
  ASSERT_EQ(made.size(), 6u) << "the camp's five and the crate";
  const uint32_t crate = FarmState().objects[0];
  ASSERT_NE(crate, 0u);
  const std::vector<size_t> asked = Rec().Calls("IsModelValid");
  size_t from = 0;
  for (size_t i : asked) from = Rec()[i].args.at(0) == kCrateModel ? i : from;
  EXPECT_TRUE(expect::Matches(
      Rec(), from,
      Steps{Call("IsModelValid", {kCrateModel}), Call("RequestModel", {kCrateModel, 0}),
            Call("HasModelLoaded", {kCrateModel}), expect::Wait(0),
            Call("HasModelLoaded", {kCrateModel}), expect::Wait(0),
            Call("HasModelLoaded", {kCrateModel}),
            Call("CreateObject", {kCrateModel, F(-295.0f), F(2501.0f), F(300.5f), 1, 0, 1, 0, 0}),
            Call("SetModelAsNoLongerNeeded", {kCrateModel}), Call("DoesEntityExist", {crate}),
            Call("SetEntityRotation", {crate, F(0.0f), F(0.0f), F(30.0f), 2, 1}),
            Call("PlaceEntityOnGroundProperly", {crate, 1})}));
}

}  // namespace
