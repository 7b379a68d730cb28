// The shared step timer: due thresholds to the millisecond (also across the roll-over of the
// clock's low 32 bits), the set-up tick's animal first steps, a step that waited making every
// later timed state of its tick due, and step indices out of range.

#include <cstdint>
#include <string>

#include "scene/routine_fixture.h"

namespace routine_test {
namespace {

// --- Due thresholds ---

using DueThresholdTest = ClockedRoutineTest;

// Every timed state: one millisecond short of its threshold it does nothing (the routine
// stage is empty); at its threshold it acts.
TEST_P(DueThresholdTest, AStateIsDueAtItsThresholdAndNotOneMillisecondEarlier) {
  for (const ExpectedState& s : AllStates()) {
    if (s.when != When::Due) continue;
    SCOPED_TRACE(std::string(NameOf(s.who)) + " state " + std::to_string(s.state));
    if (StartsNearRollOver()) {
      ASSERT_LT(NextTickNow(), s.dueMs) << "the threshold does not reach back over the roll-over";
    }
    ParkAllRoutines();
    StepOf(s.who) = s.state;

    SetElapsed(s.dueMs - 1);
    uint32_t timer = Camp().lastStepTick;
    size_t early = RunTick();
    Steps nothing = TickHead(CampCharacter(camp::kSadie));
    nothing.push_back(InteractionStart());
    EXPECT_TRUE(expect::Matches(Rec(), early, nothing));
    EXPECT_EQ(StepOf(s.who), s.state);
    EXPECT_EQ(Camp().lastStepTick, timer);

    SetElapsed(s.dueMs);
    size_t due = RunTick();
    EXPECT_EQ(StepOf(s.who), s.next);
    ASSERT_TRUE(s.resetsTimer);
    EXPECT_EQ(Camp().lastStepTick, Tick32(Rec()[Rec().Next("PlayerId", due)]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, DueThresholdTest,
    ::testing::Values(ClockStart{"MidRange", 1000000},
                      // The set-up ends a few seconds after the roll-over: every threshold
                      // then reaches back to a timer reading from before it.
                      ClockStart{"AcrossRollOver", kRollOver - 5000}),
    ClockName);

// --- The set-up tick ---

using SetupTickTest = RoutineTest;

// Sadie's state 0 is not due (the set-up has just reset the timer); the dog sits, the wolf
// waits 2000 ms and howls, the horse wanders, in that order, after the prop sets and before
// the interaction stage; the horse's reset reads the clock after the wolf's wait.
TEST_F(SetupTickTest, TheAnimalsFirstStepsFollowSadiesIdleStateWithTheWolfsWait) {
  std::vector<size_t> releases = Rec().Calls("ReleasePropset");
  ASSERT_EQ(releases.size(), 2u);
  size_t routineStage = releases.back() + 1;
  Steps expected = ScenarioSteps(CampCharacter(camp::kDog), "WORLD_ANIMAL_DOG_SITTING");
  expected.push_back(expect::Wait(2000));
  expected = expected + ScenarioSteps(CampCharacter(camp::kWolf), "WORLD_ANIMAL_WOLF_HOWLING") +
             WanderSteps(CampCharacter(camp::kHorse));
  expected.push_back(InteractionStart());
  size_t end = 0;
  ASSERT_TRUE(expect::Matches(Rec(), routineStage, expected, &end));
  EXPECT_TRUE(WaitsLastTheirLength(routineStage, end));

  EXPECT_EQ(CampStep(camp::kSadie), 0);
  EXPECT_EQ(CampStep(camp::kDog), 1);
  EXPECT_EQ(CampStep(camp::kWolf), 1);
  EXPECT_EQ(CampStep(camp::kHorse), 1);
  EXPECT_EQ(Camp().lastStepTick, Tick32(Rec()[end - 1]));
  EXPECT_GE(Rec()[end - 1].timeMs, Rec()[routineStage].timeMs + 2000);
}

// --- Wrap inside a tick ---

struct SadieStepCase {
  int state;
  int outfitLoadPolls;
  int animalsActing;  // how many of dog, wolf, horse act after Sadie in her tick
};

class WrapInsideTickTest : public RoutineTest,
                           public ::testing::WithParamInterface<SadieStepCase> {};

// The three animals wait in timed states exactly as due as Sadie's. A step of hers that let
// the clock move (a 2000 ms wait, a frame's wait for an outfit) resets the timer to a reading
// later than tickNow: the difference wraps and all three act. A step that resets without the
// clock moving leaves a difference of 0: none acts. A walk step leaves the timer alone: the
// dog acts, and its own reset (clock still) restarts the wait of the wolf and the horse.
TEST_P(WrapInsideTickTest, AnimalsActAfterSadieAsHerStepLeftTheTimer) {
  const SadieStepCase& c = GetParam();
  const ExpectedState& sadie = CycleOf(Who::Sadie)[c.state];
  World().SetOutfitLoadPolls(c.outfitLoadPolls);
  CampStep(camp::kSadie) = c.state;
  CampStep(camp::kDog) = 1;
  CampStep(camp::kWolf) = 1;
  CampStep(camp::kHorse) = 1;
  if (sadie.when == When::Arrived) PlaceAt(Who::Sadie, sadie.at);
  SetElapsed(60000);

  size_t start = RunTick();
  ASSERT_EQ(CampStep(camp::kSadie), sadie.next) << Dump(start, 60);
  EXPECT_EQ(CampStep(camp::kDog), c.animalsActing >= 1 ? 2 : 1);
  EXPECT_EQ(CampStep(camp::kWolf), c.animalsActing >= 2 ? 2 : 1);
  EXPECT_EQ(CampStep(camp::kHorse), c.animalsActing >= 3 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    SadieSteps, WrapInsideTickTest,
    ::testing::Values(SadieStepCase{0, 0, 0},    // walk ordered, timer reset, clock still
                      SadieStepCase{1, 0, 1},    // walk steps leave the timer alone
                      SadieStepCase{4, 0, 1},    //
                      SadieStepCase{5, 0, 0},    // no wait in the step
                      SadieStepCase{5, 1, 3},    // a frame's wait for the outfit
                      SadieStepCase{6, 0, 3},    // 2000 ms
                      SadieStepCase{7, 0, 0},    //
                      SadieStepCase{8, 0, 3},    // 2000 ms
                      SadieStepCase{9, 0, 0},    //
                      SadieStepCase{9, 1, 3},    //
                      SadieStepCase{10, 0, 3}),  // 2000 ms
    [](const ::testing::TestParamInfo<SadieStepCase>& info) {
      return "State" + std::to_string(info.param.state) + "_OutfitPolls" +
             std::to_string(info.param.outfitLoadPolls);
    });

// State 11 holds the whole tick for a minute; nothing else runs meanwhile, and afterwards
// every animal in a timed state acts in that same tick, each resetting the timer, with
// thresholds of 60000 (dog), 30000 (wolf) and 120000 (horse) all met by the wrap.
TEST_F(WrapInsideTickTest, CoffeeMinuteHoldsTheTickThenTheAnimalsActInIt) {
  CampStep(camp::kSadie) = 11;
  CampStep(camp::kDog) = 1;
  CampStep(camp::kWolf) = 4;
  CampStep(camp::kHorse) = 3;
  PlaceAt(Who::Sadie, kCoffeeSpot);
  SetElapsed(0);
  size_t outfitsBefore = World().OutfitRequests().size();

  size_t start = RunTick();
  std::vector<int32_t> ids = OutfitIdsSince(outfitsBefore);
  size_t nextId = 0;
  Steps expected = TickHead(CampCharacter(camp::kSadie)) +
                   ArrivalSteps(CampCharacter(camp::kSadie), kCoffeeSpot, kCoffeeSpot) +
                   ActionSteps(CycleOf(Who::Sadie)[11], CampCharacter(camp::kSadie), ids, &nextId) +
                   ScenarioSteps(CampCharacter(camp::kDog), "WORLD_ANIMAL_DOG_RESTING") +
                   WanderSteps(CampCharacter(camp::kWolf)) +
                   WanderSteps(CampCharacter(camp::kHorse));
  expected.push_back(InteractionStart());
  size_t end = 0;
  ASSERT_TRUE(expect::Matches(Rec(), start, expected, &end));

  std::vector<size_t> waits = Rec().Waits(start, end);
  ASSERT_EQ(waits.size(), 1u);
  const sim::Event& wait = Rec()[waits[0]];
  const sim::Event& after = Rec()[waits[0] + 1];
  EXPECT_EQ(wait.waitMs, 60000u);
  EXPECT_GE(after.timeMs - wait.timeMs, 60000u);
  EXPECT_GE(after.frame - wait.frame, 60000u / Sim().GetClock().FrameStepMs());
  EXPECT_EQ(CampStep(camp::kSadie), 0);
  EXPECT_EQ(CampStep(camp::kDog), 2);
  EXPECT_EQ(CampStep(camp::kWolf), 5);
  EXPECT_EQ(CampStep(camp::kHorse), 0);
  EXPECT_EQ(Camp().lastStepTick, Tick32(Rec()[end - 1]));
}

// --- Step index out of range ---

struct OutOfRangeCase {
  Who who;
  int32_t step;
};

class OutOfRangeTest : public RoutineTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

// A routine whose index selects no state makes no call and changes nothing; the routine after
// it still acts (its state 0 here), and after the horse the interaction stage follows.
TEST_P(OutOfRangeTest, TheRoutineSitsOutAndTheNextOneStillRuns) {
  const OutOfRangeCase& c = GetParam();
  ParkAllRoutines();
  StepOf(c.who) = c.step;
  Steps expected = TickHead(CampCharacter(camp::kSadie));
  if (c.who != Who::Horse) {
    Who next = static_cast<Who>(static_cast<int>(c.who) + 1);
    StepOf(next) = 0;
    const ExpectedState& first = CycleOf(next).front();
    MakeConditionHold(first);
    size_t noId = 0;
    expected = expected + ActionSteps(first, Ped(next), {}, &noId);
  }
  SetElapsed(200000);  // any timed state would be due
  uint32_t timer = Camp().lastStepTick;
  expected.push_back(InteractionStart());

  size_t start = RunTick();
  EXPECT_TRUE(expect::Matches(Rec(), start, expected));
  EXPECT_EQ(StepOf(c.who), c.step);
  if (c.who == Who::Horse) {
    EXPECT_EQ(Camp().lastStepTick, timer);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Indices, OutOfRangeTest,
    ::testing::Values(OutOfRangeCase{Who::Sadie, 12}, OutOfRangeCase{Who::Sadie, -1},
                      OutOfRangeCase{Who::Dog, 9}, OutOfRangeCase{Who::Wolf, 7},
                      OutOfRangeCase{Who::Wolf, INT32_MIN}, OutOfRangeCase{Who::Horse, 4}),
    [](const ::testing::TestParamInfo<OutOfRangeCase>& info) {
      std::string step = info.param.step < 0 ? "Minus" + std::to_string(-int64_t{info.param.step})
                                             : std::to_string(info.param.step);
      return std::string(NameOf(info.param.who)) + "_" + step;
    });

}  // namespace
}  // namespace routine_test
