// The head of every tick on the real plugin: the map layers, the camp set-up until it has once
// succeeded, the gate on Sadie's existence and the prop sets placed once.

#include "scene/scene_setup.h"

#include <ostream>
#include <string>
#include <vector>

#include "camp_state.h"
#include "scene/camp_steps.h"
#include "sim_fixture.h"

namespace camp_test {
namespace {

using expect::Call;
using expect::Wait;

constexpr uint32_t kFirstRequestedLayer = 0xEBD216BD;

class CampSetupTest : public SimTest {
 protected:
  // Event index of the first call of every tick, in order.
  std::vector<size_t> TickStarts(size_t from = 0) {
    std::vector<size_t> starts;
    for (size_t i : Rec().Calls("RequestImap", from)) {
      if (Rec()[i].args.at(0) == kFirstRequestedLayer) starts.push_back(i);
    }
    return starts;
  }
  size_t FirstTick() { return Rec().Next("RequestImap", 0); }
  // The peds of the four characters, in spawn order, as the game created them.
  uint32_t Spawned(int who) { return World().PedsCreated().at(who); }
  // The stage-by-stage steps of a successful set-up attempt that spawns all four characters.
  Steps SetupSteps(int modelPolls, int outfitPolls) {
    uint32_t playerPed = World().PlayerPed();
    uint32_t sadie = Spawned(kSadie), dog = Spawned(kDog), horse = Spawned(kHorse),
             wolf = Spawned(kWolf);
    int32_t request = World().OutfitRequests().at(0).id;
    Steps spawns;
    for (int who = kSadie; who <= kWolf; ++who) {
      spawns = spawns + SpawnSteps(kCharacters[who], Spawned(who), playerPed, modelPolls);
    }
    return spawns + HorseSteps(horse) + ObjectSteps(World().ObjectsCreated()) +
           Steps{
               Call("DoesEntityExist", {sadie}),          Call("DoesEntityExist", {dog}),
               Call("DoesEntityExist", {horse}),          Call("DoesEntityExist", {wolf}),
               Call("SetPedConfigFlag", {sadie, 130, 0}), Call("SetPedConfigFlag", {dog, 130, 0}),
           } +
           OutfitSteps(sadie, kCharacters[kSadie].model, kSetupOutfit, request, outfitPolls) +
           Steps{
               Call("SetPedPromptName", {sadie, expect::Text("Sadie")}),
               Call("SetPedPromptName", {dog, expect::Text("Jake")}),
               Call("SetPedPromptName", {horse, expect::Text("Hera")}),
               Wait(2000),
           } +
           ScenarioSteps(sadie, "CC_WORLD_HUMAN_CAMP_FIRE_STAND") +
           Steps{Wait(2000), Call("PlaceEntityOnGroundProperly", {dog, 1})} +
           ScenarioSteps(dog, "WORLD_ANIMAL_DOG_SITTING") +
           Steps{Wait(2000), Call("PlaceEntityOnGroundProperly", {wolf, 1})} +
           ScenarioSteps(wolf, "WORLD_ANIMAL_WOLF_HOWLING");
  }
  // A set-up attempt that stops at the existence check, having found `missing` gone.
  Steps FailedCheckSteps(int missing) {
    Steps steps;
    for (int who = kSadie; who <= missing; ++who) {
      steps.push_back(Call("DoesEntityExist", {Field(who)}));
    }
    return steps;
  }
  static Ped& Field(int who) { return CampCharacter(static_cast<camp::Who>(who)); }
};

struct LoadCase {
  const char* name;
  int modelPolls;
  int outfitPolls;
};
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class FirstTickTest : public CampSetupTest, public ::testing::WithParamInterface<LoadCase> {};

// The whole first tick in order: layers, the set-up with its three pauses, the gate, both prop
// sets, the animals' first steps (Sadie's first state is not due yet) and the interaction stage.
TEST_P(FirstTickTest, BuildsTheCampPlacesThePropSetsAndGoesOnInTheSameTick) {
  World().SetDefaultModelLoadPolls(GetParam().modelPolls);
  World().SetOutfitLoadPolls(GetParam().outfitPolls);
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  RunFor(3000);  // the rest of the tick: the wolf's first step waits 2000 ms

  ASSERT_EQ(World().PedsCreated().size(), 4u);
  const uint32_t sadie = Spawned(kSadie), dog = Spawned(kDog), horse = Spawned(kHorse),
                 wolf = Spawned(kWolf);
  EXPECT_EQ(CampCharacter(camp::kSadie), sadie);
  EXPECT_EQ(CampCharacter(camp::kDog), dog);
  EXPECT_EQ(CampCharacter(camp::kHorse), horse);
  EXPECT_EQ(CampCharacter(camp::kWolf), wolf);
  ASSERT_EQ(World().ObjectsCreated().size(), 5u);

  Steps tick = MapLayerSteps() + SetupSteps(GetParam().modelPolls, GetParam().outfitPolls) +
               Steps{Call("DoesEntityExist", {sadie})} +
               PropsetSteps(kFirePropset, kPropsetPosition, 0) +
               PropsetSteps(kHangPropset, kPropsetPosition, 0) +
               ScenarioSteps(dog, "WORLD_ANIMAL_DOG_SITTING") + Steps{Wait(2000)} +
               ScenarioSteps(wolf, "WORLD_ANIMAL_WOLF_HOWLING") +
               Steps{Call("TaskWanderStandard", {horse, expect::F(10.0f), 1})} + NoTargetSteps(0) +
               Steps{Wait(0)};
  size_t end = 0;
  ASSERT_TRUE(expect::Matches(Rec(), FirstTick(), tick, &end));
  EXPECT_EQ(Camp().propsetsPlaced[0], 1);
  EXPECT_EQ(Camp().propsetsPlaced[1], 1);

  // Each pause really lets 2000 ms of game time pass before the set-up goes on.
  std::vector<size_t> waits = Rec().Waits(FirstTick(), end);
  size_t pauses = 0;
  for (size_t w : waits) {
    if (Rec()[w].waitMs != 2000 || pauses == 3) continue;
    ++pauses;
    EXPECT_GE(Rec()[w + 1].timeMs - Rec()[w].timeMs, 2000u) << Dump(w);
  }
  EXPECT_EQ(pauses, 3u);
}

INSTANTIATE_TEST_SUITE_P(Loads, FirstTickTest,
                         ::testing::Values(LoadCase{"AlreadyLoaded", 0, 0},
                                           LoadCase{"SlowModelsAndOutfit", 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the routines kept out of the way, the timer holds the clock reading at the set-up's end,
// after its three pauses.
TEST_F(CampSetupTest, TheSetupStampsTheSharedTimerWhenItEnds) {
  CampStep(camp::kDog) = CampStep(camp::kWolf) = CampStep(camp::kHorse) =
      99;  // a step no routine acts on
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  size_t howl = Rec().Calls("TaskStartScenarioInPlace").back();
  EXPECT_EQ(Camp().lastStepTick, static_cast<uint32_t>(Rec()[howl].timeMs));
  EXPECT_GE(Rec()[howl].timeMs - Rec()[FirstTick()].timeMs, 6000u);
}

// A failed attempt stops at the existence check; the next one creates only what is missing,
// leaves the horse's configuration alone and asks after the objects, which stand.
TEST_F(CampSetupTest, AnInvalidDogModelRetriesOnlyTheDogUntilItBecomesValid) {
  const Character& dogModel = kCharacters[kDog];
  World().SetModelValid(dogModel.model, false);
  RunFrames(2);

  const uint32_t playerPed = World().PlayerPed();
  ASSERT_EQ(World().PedsCreated().size(), 3u);
  const uint32_t sadie = World().PedsCreated()[0], horse = World().PedsCreated()[1],
                 wolf = World().PedsCreated()[2];
  EXPECT_EQ(CampCharacter(camp::kDog), 0u);
  Steps firstTick = MapLayerSteps() + SpawnSteps(kCharacters[kSadie], sadie, playerPed) +
                    InvalidModelSteps(dogModel.model) +
                    SpawnSteps(kCharacters[kHorse], horse, playerPed) +
                    SpawnSteps(kCharacters[kWolf], wolf, playerPed) + HorseSteps(horse) +
                    ObjectSteps(World().ObjectsCreated()) + FailedCheckSteps(kDog) +
                    NoTargetSteps(0) + Steps{Wait(0)};
  // A handle of 0 needs no question; the others are asked before anything is spawned again.
  Steps secondTick = MapLayerSteps() + Steps{Call("DoesEntityExist", {sadie})} +
                     InvalidModelSteps(dogModel.model) +
                     Steps{Call("DoesEntityExist", {horse}), Call("DoesEntityExist", {wolf})} +
                     ObjectCheckSteps(World().ObjectsCreated()) + FailedCheckSteps(kDog) +
                     NoTargetSteps(0) + Steps{Wait(0)};
  size_t second = 0;
  ASSERT_TRUE(expect::Matches(Rec(), FirstTick(), firstTick, &second));
  ASSERT_TRUE(expect::Matches(Rec(), second, secondTick));
  EXPECT_EQ(Rec()[second].frame, Rec()[second - 1].frame + 1) << "one attempt per frame";

  size_t entities = World().EntityCount();
  RunFrames(50);
  EXPECT_EQ(World().EntityCount(), entities);
  EXPECT_EQ(Camp().setupDone, 0);

  World().SetModelValid(dogModel.model, true);
  size_t retry = Rec().Size();
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  ASSERT_EQ(World().PedsCreated().size(), 4u);
  const uint32_t dog = World().PedsCreated()[3];
  int32_t request = World().OutfitRequests().at(0).id;
  Steps lastAttempt =
      MapLayerSteps() + Steps{Call("DoesEntityExist", {sadie})} +
      SpawnSteps(dogModel, dog, playerPed) +
      Steps{Call("DoesEntityExist", {horse}), Call("DoesEntityExist", {wolf})} +
      ObjectCheckSteps(World().ObjectsCreated()) +
      Steps{
          Call("DoesEntityExist", {sadie}),          Call("DoesEntityExist", {dog}),
          Call("DoesEntityExist", {horse}),          Call("DoesEntityExist", {wolf}),
          Call("SetPedConfigFlag", {sadie, 130, 0}), Call("SetPedConfigFlag", {dog, 130, 0}),
      } +
      OutfitSteps(sadie, kCharacters[kSadie].model, kSetupOutfit, request);
  EXPECT_TRUE(expect::Matches(Rec(), TickStarts(retry).at(0), lastAttempt));
  EXPECT_EQ(World().ObjectsCreated().size(), 5u);
  EXPECT_EQ(World().EffectCount("NativeAEB97D84", horse), 1);
}

// The game refuses two objects in a failed attempt, and another vanishes before the next: that
// attempt makes exactly those three again, each with its rotation and grounding, and asks only
// after the two that stand. The camp ends with one object at each place of the table.
TEST_F(CampSetupTest, ObjectsRefusedOrLostAreMadeAgainAndNoneTwice) {
  const Character& dogModel = kCharacters[kDog];
  World().SetModelValid(dogModel.model, false);
  int objectCalls = 0;
  World().SetOverride("CreateObject", [&objectCalls](sim::NativeCall& call) {
    int k = objectCalls++;
    if (k == 1 || k == 3) {
      call.ReturnU32(0);
    } else {
      call.RunDefault();
    }
  });
  RunFrames(1);
  World().ClearOverride("CreateObject");
  const std::vector<uint32_t> first = World().ObjectsCreated();  // objects 0, 2 and 4
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(Camp().objects[1], 0u);
  EXPECT_EQ(Camp().objects[3], 0u);
  World().Vanish(first[0]);

  size_t second = Rec().Size();
  RunFrames(1);
  const std::vector<uint32_t>& all = World().ObjectsCreated();
  ASSERT_EQ(all.size(), 6u);
  const uint32_t sadie = CampCharacter(camp::kSadie), horse = CampCharacter(camp::kHorse),
                 wolf = CampCharacter(camp::kWolf);
  Steps objects = Steps{Call("DoesEntityExist", {first[0]})} + ObjectStep(0, all[3]) +
                  ObjectStep(1, all[4]) + Steps{Call("DoesEntityExist", {first[1]})} +
                  ObjectStep(3, all[5]) + Steps{Call("DoesEntityExist", {first[2]})};
  Steps secondTick = MapLayerSteps() + Steps{Call("DoesEntityExist", {sadie})} +
                     InvalidModelSteps(dogModel.model) +
                     Steps{Call("DoesEntityExist", {horse}), Call("DoesEntityExist", {wolf})} +
                     objects + FailedCheckSteps(kDog) + NoTargetSteps(0) + Steps{Wait(0)};
  EXPECT_TRUE(expect::Matches(Rec(), TickStarts(second).at(0), secondTick));

  World().SetModelValid(dogModel.model, true);
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  for (size_t k = 0; k < 5; ++k) {
    const CampObject& o = kObjects[k];
    int standing = 0;
    for (uint32_t handle : World().ObjectsCreated()) {
      const sim::EntityState& e = World().Get(handle);
      standing += e.exists && e.model == o.model && e.pos.x == o.position.x &&
                  e.pos.y == o.position.y && e.pos.z == o.position.z && e.rotation.z == o.yaw &&
                  e.groundedCount == 1;
    }
    EXPECT_EQ(standing, 1) << "object " << k << ", rotated and grounded once";
  }
  EXPECT_EQ(World().ObjectsCreated().size(), 6u) << "nothing made after the second attempt";
}

struct FailureCase {
  const char* name;
  int who;
  bool pedVanishes;  // the game creates a ped that does not exist, rather than the model failing
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedAttemptTest : public CampSetupTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void Break(bool broken) {
    uint32_t model = kCharacters[GetParam().who].model;
    if (GetParam().pedVanishes) {
      World().SetCreatePedFails(model, broken);
    } else {
      World().SetModelValid(model, !broken);
    }
  }
};

// Whichever character is missing, every tick still keeps the layers and reaches the
// interaction stage, nothing after the existence check runs, the world does not fill up, and
// the camp is complete once the character can be created.
TEST_P(FailedAttemptTest, RepeatsEveryTickWithoutLeakingAndCompletesOnceTheCharacterCanBeMade) {
  Break(true);
  const int ticks = 40;
  RunFrames(2);
  size_t entities = World().EntityCount();
  RunFrames(ticks - 2);

  EXPECT_EQ(Camp().setupDone, 0);
  EXPECT_EQ(World().EntityCount(), entities);
  EXPECT_EQ(TickStarts().size(), static_cast<size_t>(ticks));
  EXPECT_EQ(Rec().Count("RemoveImap"), 3u * ticks);
  EXPECT_EQ(Rec().Count("IsPlayerTargetingAnything"), static_cast<size_t>(ticks));
  for (const char* after : {"RequestMetaPedOutfit", "SetPedPromptName", "TaskStartScenarioInPlace",
                            "RequestPropset", "TaskWanderStandard", "TaskMoveToCoord"}) {
    EXPECT_EQ(Rec().Count(after), 0u) << after;
  }
  // Flag 130 goes only to horses until the check passes; a horse is configured only in the
  // attempt that spawned it.
  EXPECT_EQ(Rec().Count("SetPedConfigFlag"), Rec().Count("NativeAEB97D84"));
  bool horseRespawns = GetParam().who == kHorse;
  EXPECT_EQ(Rec().Count("NativeAEB97D84"), horseRespawns ? static_cast<size_t>(ticks) : 1u);
  EXPECT_EQ(World().ObjectsCreated().size(), 5u);

  Break(false);
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  for (int who = kSadie; who <= kWolf; ++who) {
    std::vector<uint32_t> peds = World().PedsOfModel(kCharacters[who].model);
    ASSERT_EQ(peds.size(), 1u) << "character " << who;
    EXPECT_EQ(Field(who), peds[0]);
  }
  size_t objects = 0;
  for (uint32_t object : World().ObjectsCreated()) objects += World().Get(object).exists ? 1 : 0;
  EXPECT_EQ(objects, 5u);
  EXPECT_EQ(World().EntityCount(), 1u + 4u + 5u) << "the player, the camp and nothing else";
}

INSTANTIATE_TEST_SUITE_P(Missing, FailedAttemptTest,
                         ::testing::Values(FailureCase{"SadieModelInvalid", kSadie, false},
                                           FailureCase{"DogModelInvalid", kDog, false},
                                           FailureCase{"HorseNeverExists", kHorse, true},
                                           FailureCase{"WolfModelInvalid", kWolf, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampSetupTest, APropSetThatNeverLoadsIsNotTriedAgain) {
  World().SetPropsetLoadPolls(sim::Joaat(kFirePropset), sim::World::kNever);
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  size_t gate = Rec().Calls("DoesEntityExist").back();
  RunFor(10000);
  ASSERT_TRUE(expect::Matches(Rec(), gate + 1,
                              PropsetSteps(kFirePropset, kPropsetPosition, kNeverLoads) +
                                  PropsetSteps(kHangPropset, kPropsetPosition, 0)));
  EXPECT_EQ(Camp().propsetsPlaced[0], 1);
  EXPECT_EQ(Camp().propsetsPlaced[1], 1);
  EXPECT_EQ(Rec().Count("RequestPropset"), 2u);
  ASSERT_EQ(World().PropsetsCreated().size(), 1u);
  EXPECT_EQ(World().PropsetsCreated()[0].name, kHangPropset);
}

struct VanishCase {
  const char* name;
  bool duringSetupPause;  // else once the camp has been running a while
};
void PrintTo(const VanishCase& c, std::ostream* out) { *out << c.name; }

class SadieGoneTest : public CampSetupTest, public ::testing::WithParamInterface<VanishCase> {};

// Without Sadie the gate fails on every tick: layers and the interaction stage go on, prop
// sets still pending stay pending, no routine acts, and nothing is ever spawned again.
TEST_P(SadieGoneTest, OnlyLayersTheGateAndTheInteractionStageRun) {
  if (GetParam().duringSetupPause) {
    ASSERT_TRUE(RunUntil([this] { return !Rec().Waits().empty(); }, 2000));
  } else {
    RunFor(20000);
  }
  uint32_t sadie = CampCharacter(camp::kSadie);
  ASSERT_NE(sadie, 0u);
  World().Vanish(sadie);
  size_t gone = Rec().Size();
  RunFor(200000);

  ASSERT_EQ(Camp().setupDone, 1);
  std::vector<size_t> ticks = TickStarts(gone);
  ASSERT_GT(ticks.size(), 100u);
  Steps gatedTick =
      MapLayerSteps() + Steps{Call("DoesEntityExist", {sadie})} + NoTargetSteps(0) + Steps{Wait(0)};
  for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(expect::Matches(Rec(), ticks[k], gatedTick));
  EXPECT_EQ(Rec().Count("IsPlayerTargetingAnything"), TickStarts().size());

  for (const char* never :
       {"CreatePed", "CreateObject", "IsModelValid", "RequestPropset", "TaskWanderStandard",
        "TaskMoveToCoord", "GetEntityCoords", "SetEntityCoords", "RequestMetaPedOutfit"}) {
    EXPECT_TRUE(Rec().Calls(never, ticks[0]).empty()) << never;
  }
  EXPECT_TRUE(Rec().Calls("TaskStartScenarioInPlace", ticks[0]).empty());
  uint8_t propsetsDone = GetParam().duringSetupPause ? 0 : 1;
  EXPECT_EQ(Camp().propsetsPlaced[0], propsetsDone);
  EXPECT_EQ(Camp().propsetsPlaced[1], propsetsDone);
}

INSTANTIATE_TEST_SUITE_P(When, SadieGoneTest,
                         ::testing::Values(VanishCase{"DuringTheSetupPauses", true},
                                           VanishCase{"AfterTheSetup", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the set-up has succeeded, nothing is spawned again even when the animals are gone, and
// only Sadie's existence is ever asked after it.
TEST_F(CampSetupTest, NoSpawnOrObjectOnceTheCampStands) {
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  size_t done = Rec().Size();
  World().Vanish(CampCharacter(camp::kDog));
  World().Vanish(CampCharacter(camp::kHorse));
  World().Vanish(CampCharacter(camp::kWolf));
  RunFor(300000);

  EXPECT_TRUE(Rec().Calls("IsModelValid", done).empty());
  EXPECT_TRUE(Rec().Calls("CreatePed", done).empty());
  EXPECT_TRUE(Rec().Calls("CreateObject", done).empty());
  std::vector<size_t> asked = Rec().Calls("DoesEntityExist", done);
  ASSERT_GT(asked.size(), 100u);
  for (size_t i : asked) ASSERT_EQ(Rec()[i].args.at(0), CampCharacter(camp::kSadie)) << Dump(i);
  EXPECT_FALSE(Rec().Calls("TaskWanderStandard", done).empty()) << "the routines go on";
}

}  // namespace
}  // namespace camp_test
