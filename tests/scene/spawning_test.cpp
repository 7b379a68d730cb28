// The three spawning operations called on their own from a bare script: request, poll, use,
// release, with the polls and waits the game's loading times call for; and the routine action
// that dresses a character.

#include "scene/spawning.h"

#include <functional>
#include <ostream>
#include <string>

#include "camp_state.h"
#include "scene/camp_steps.h"
#include "scene/routine.h"
#include "sim_fixture.h"

namespace camp_test {
namespace {

class SpawningTest : public BareSimTest {
 protected:
  void SetUp() override {
    BareSimTest::SetUp();
    Camp() = SceneState{};
  }

  // Runs body as the script until it returns; the script then idles with scriptWait(0), which
  // the expected steps end on to show nothing more was called.
  void RunToEnd(std::function<void()> body) {
    finished_ = false;
    RegisterScript([this, body] {
      body();
      finished_ = true;
    });
    ASSERT_TRUE(RunUntil([this] { return finished_; }, 10000));
  }

  // Spawns the wolf where the spawn must give 0; returns why it says it did.
  MissingBecause SpawnWolfThatIsNotMade() {
    const Character& wolf = kCharacters[kWolf];
    Ped spawned = 0x77;
    MissingBecause why = MissingBecause::kGone;
    RunToEnd([&spawned, &wolf, &why] {
      spawned =
          SpawnScenePed(wolf.model, ::Point(wolf.position.x, wolf.position.y, wolf.position.z),
                        wolf.heading, "REL_GANG_DUTCHS", ModelWait::kUpToGiveUp, &why);
    });
    EXPECT_EQ(spawned, 0u);
    return why;
  }

  bool finished_ = false;
};

struct PollCase {
  const char* name;
  int falsePolls;
};
void PrintTo(const PollCase& c, std::ostream* out) { *out << c.name; }

class ModelLoadTest : public SpawningTest, public ::testing::WithParamInterface<PollCase> {};

// Test first: a loaded model costs no wait; a slow one is asked once per frame.
TEST_P(ModelLoadTest, SpawnPollsEachFrameThenCreatesReleasesAndJoinsTheCampGroup) {
  const Character& horse = kCharacters[kHorse];
  World().SetModelLoadPolls(horse.model, GetParam().falsePolls);
  Ped spawned = 0;
  MissingBecause why = MissingBecause::kGone;
  RunToEnd([&spawned, &horse, &why] {
    spawned =
        SpawnScenePed(horse.model, ::Point(horse.position.x, horse.position.y, horse.position.z),
                      horse.heading, "REL_GANG_DUTCHS", ModelWait::kUpToGiveUp, &why);
  });

  ASSERT_EQ(World().PedsCreated().size(), 1u);
  Ped ped = World().PedsCreated()[0];
  EXPECT_EQ(spawned, ped);
  EXPECT_TRUE(expect::Matches(
      Rec(), 0,
      SpawnSteps(horse, ped, World().PlayerPed(), GetParam().falsePolls) + Steps{expect::Wait(0)}));
  std::vector<size_t> polls = Rec().Calls("HasModelLoaded");
  for (size_t k = 1; k < polls.size(); ++k) {
    EXPECT_EQ(Rec()[polls[k]].frame, Rec()[polls[k - 1]].frame + 1) << "poll " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Polls, ModelLoadTest,
                         ::testing::Values(PollCase{"Loaded", 0}, PollCase{"OneFrame", 1},
                                           PollCase{"FourFrames", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawningTest, AnInvalidModelIsOnlyAskedAboutAndGivesZero) {
  const Character& wolf = kCharacters[kWolf];
  World().SetModelValid(wolf.model, false);
  EXPECT_EQ(SpawnWolfThatIsNotMade(), MissingBecause::kModelNotValid);
  EXPECT_TRUE(expect::Matches(Rec(), 0, InvalidModelSteps(wolf.model) + Steps{expect::Wait(0)}));
}

// A full pool: the game knows the model and loads it, yet makes no ped; the spawn says so
// rather than blaming the model.
TEST_F(SpawningTest, AValidModelTheGameMakesNoPedOfGivesZeroAndSaysSo) {
  World().SetPedPoolFull(1);
  EXPECT_EQ(SpawnWolfThatIsNotMade(), MissingBecause::kNoPedMade);
  EXPECT_TRUE(World().PedsCreated().empty());
}

class OutfitLoadTest : public SpawningTest, public ::testing::WithParamInterface<PollCase> {};

// Sadie's handle is read once: if the field changes while the outfit loads, the outfit still
// goes to the ped whose model was asked for.
TEST_P(OutfitLoadTest, OutfitPollsEachFrameThenDressesTheSameSadieAndReleases) {
  Ped sadie = World().AddPed(kCharacters[kSadie].model, sim::Vec3{});
  Ped decoy = World().AddPed(kCharacters[kDog].model, sim::Vec3{});
  CampCharacter(camp::kSadie) = sadie;
  World().SetOutfitLoadPolls(GetParam().falsePolls);
  finished_ = false;
  RegisterScript([this] {
    ApplyOutfit(CampCharacter(camp::kSadie), 0xAA4A7076);
    finished_ = true;
  });
  RunFrames(1);
  CampCharacter(camp::kSadie) = decoy;
  ASSERT_TRUE(RunUntil([this] { return finished_; }, 100));

  ASSERT_EQ(World().OutfitRequests().size(), 1u);
  int32_t request = World().OutfitRequests()[0].id;
  EXPECT_TRUE(expect::Matches(
      Rec(), 0,
      OutfitSteps(sadie, kCharacters[kSadie].model, 0xAA4A7076, request, GetParam().falsePolls) +
          Steps{expect::Wait(0)}));
  std::vector<size_t> polls = Rec().Calls("HasMetaPedOutfitLoaded");
  for (size_t k = 1; k < polls.size(); ++k) {
    EXPECT_EQ(Rec()[polls[k]].frame, Rec()[polls[k - 1]].frame + 1) << "poll " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Polls, OutfitLoadTest,
                         ::testing::Values(PollCase{"Loaded", 0}, PollCase{"ThreeFrames", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A routine's outfit action dresses the routine's own character in an outfit of that
// character's model, not Sadie, who stands beside it.
TEST_F(SpawningTest, AnOutfitActionDressesTheCharacterOfItsOwnRoutine) {
  // A scene of one routine, the dog's, of one state that dresses it.
  static SceneDefinition dogDressing;
  dogDressing.characterCount = 2;
  dogDressing.routineCount = 1;
  RoutineDefinition& routine = dogDressing.routines[0];
  routine.character = camp::kDog;
  routine.stateCount = 1;
  routine.states[0].actions[0] = {.kind = ActionKind::Outfit, .outfit = 0xAA4A7076};
  routine.states[0].actionCount = 1;
  CampCharacter(camp::kSadie) = World().AddPed(kCharacters[kSadie].model, sim::Vec3{});
  CampCharacter(camp::kDog) = World().AddPed(kCharacters[kDog].model, sim::Vec3{});
  Ped dog = CampCharacter(camp::kDog);
  RunToEnd([] { RunRoutine(dogDressing, Camp(), 0, 0); });

  ASSERT_EQ(World().OutfitRequests().size(), 1u);
  int32_t request = World().OutfitRequests()[0].id;
  EXPECT_TRUE(expect::Matches(
      Rec(), 0,
      OutfitSteps(dog, kCharacters[kDog].model, 0xAA4A7076, request, 0) + Steps{expect::Wait(0)}));
}

// A load the game never completes is given up 5 s after the first question, by the clock, not
// a count of frames: the frame step here is changed to show it.
constexpr uint64_t kGiveUpMs = 5000;

// The polls of a load given up: one a frame, the first at `from`, the last the first one asked
// 5 s or more after it.
void ExpectPollsGivenUpAfterFiveSeconds(const sim::Recorder& rec, const char* poll) {
  const std::vector<size_t> polls = rec.Calls(poll);
  ASSERT_GE(polls.size(), 2u);
  const uint64_t first = rec[polls.front()].timeMs, last = rec[polls.back()].timeMs;
  EXPECT_GE(last - first, kGiveUpMs);
  EXPECT_LT(rec[polls[polls.size() - 2]].timeMs - first, kGiveUpMs) << "asked once too often";
  for (size_t k = 1; k < polls.size(); ++k) {
    EXPECT_EQ(rec[polls[k]].frame, rec[polls[k - 1]].frame + 1) << "poll " << k;
  }
}

class GiveUpTest : public SpawningTest {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options = SpawningTest::Options();
    options.frameStepMs = 70;
    return options;
  }
};

// The outfit is skipped and its request released, as a dressed ped's is; the script goes on.
TEST_F(GiveUpTest, AnOutfitThatNeverLoadsIsGivenUpAndItsRequestReleased) {
  const Ped sadie = World().AddPed(kCharacters[kSadie].model, sim::Vec3{});
  World().SetOutfitLoadPolls(sim::World::kNever);
  OutfitOutcome outcome = OutfitOutcome::kApplied;
  RunToEnd([&outcome, sadie] { outcome = ApplyOutfit(sadie, 0x7B607286); });

  EXPECT_EQ(outcome, OutfitOutcome::kNotLoaded);
  ASSERT_EQ(World().OutfitRequests().size(), 1u);
  const int32_t request = World().OutfitRequests()[0].id;
  EXPECT_TRUE(World().OutfitRequests()[0].released);
  EXPECT_EQ(Rec().Count("ApplyPedMetaPedOutfit"), 0u);
  const std::vector<size_t> polls = Rec().Calls("HasMetaPedOutfitLoaded");
  ASSERT_FALSE(polls.empty());
  EXPECT_TRUE(expect::Matches(
      Rec(), polls.back(),
      Steps{expect::Call("HasMetaPedOutfitLoaded", {request}),
            expect::Call("ReleaseMetaPedOutfitRequest", {request}), expect::Wait(0)}));
  ExpectPollsGivenUpAfterFiveSeconds(Rec(), "HasMetaPedOutfitLoaded");
}

// The spawn fails as a refused one does, with its request released and nothing created.
TEST_F(GiveUpTest, AModelThatNeverLoadsIsGivenUpAndNoPedIsMade) {
  const Character& wolf = kCharacters[kWolf];
  World().SetModelLoadPolls(wolf.model, sim::World::kNever);
  EXPECT_EQ(SpawnWolfThatIsNotMade(), MissingBecause::kModelNotLoaded);
  EXPECT_EQ(Rec().Count("CreatePed"), 0u);
  const std::vector<size_t> polls = Rec().Calls("HasModelLoaded");
  ASSERT_FALSE(polls.empty());
  EXPECT_TRUE(expect::Matches(
      Rec(), polls.back(),
      Steps{expect::Call("HasModelLoaded", {wolf.model}),
            expect::Call("SetModelAsNoLongerNeeded", {wolf.model}), expect::Wait(0)}));
  ExpectPollsGivenUpAfterFiveSeconds(Rec(), "HasModelLoaded");
}

// A ped that is gone answers model 0; no outfit of model 0 ever loads, so none is asked for.
TEST_F(SpawningTest, AnOutfitForAPedThatIsGoneAsksOnlyItsModel) {
  const Ped gone = World().AddPed(kCharacters[kSadie].model, sim::Vec3{});
  World().Vanish(gone);
  OutfitOutcome outcome = OutfitOutcome::kApplied;
  RunToEnd([&outcome, gone] { outcome = ApplyOutfit(gone, 0x7B607286); });
  EXPECT_EQ(outcome, OutfitOutcome::kNoPed);
  EXPECT_TRUE(
      expect::Matches(Rec(), 0, Steps{expect::Call("GetEntityModel", {gone}), expect::Wait(0)}));
}

class PropsetLoadTest : public SpawningTest, public ::testing::WithParamInterface<PollCase> {};

// At most 21 polls with 20 waits of 50 ms between them, then one deciding question: a prop set
// that loads in time is placed and released, one that does not is left alone.
TEST_P(PropsetLoadTest, PropsetIsPlacedOnlyIfItLoadsWithinTheBound) {
  const int falsePolls = GetParam().falsePolls;
  const uint32_t hash = sim::Joaat(kHangPropset);
  World().SetPropsetLoadPolls(hash, falsePolls == kNeverLoads ? sim::World::kNever : falsePolls);
  const Position at = kPropsetPosition;
  uint32_t handle = 0;
  RunToEnd([&at, &handle] { SpawnPropset(kHangPropset, ::Point(at.x, at.y, at.z), &handle); });

  EXPECT_TRUE(expect::Matches(Rec(), 0,
                              PropsetSteps(kHangPropset, at, falsePolls) + Steps{expect::Wait(0)}));
  bool placed = falsePolls != kNeverLoads && falsePolls <= 21;
  EXPECT_EQ(World().PropsetsCreated().size(), placed ? 1u : 0u);
  EXPECT_EQ(World().PropsetReleased(hash), placed);
  EXPECT_EQ(handle, placed ? World().PropsetsCreated()[0].handle : 0u);
}

INSTANTIATE_TEST_SUITE_P(Polls, PropsetLoadTest,
                         ::testing::Values(PollCase{"AtOnce", 0}, PollCase{"AfterOneWait", 1},
                                           PollCase{"AfterSevenWaits", 7},
                                           PollCase{"AfterTheLastWait", 20},
                                           PollCase{"AtTheDecidingQuestion", 21},
                                           PollCase{"OneTooLate", 22},
                                           PollCase{"Never", kNeverLoads}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace camp_test
