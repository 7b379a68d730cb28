// Every state of the four routines, one at a time: the calls its actions make with every
// pushed word, its waits, the step it moves on to and what it does to the shared timer; and
// the turn of each animal's cycle, where state 0 acts in the very next tick.

#include <string>

#include "scene/routine_fixture.h"

namespace routine_test {
namespace {

class RoutineStateTest : public RoutineTest, public ::testing::WithParamInterface<ExpectedState> {};

TEST_P(RoutineStateTest, ActsInOrderThenMovesOnAndSetsTheTimerAsTheTableSays) {
  const ExpectedState& s = GetParam();
  ParkAllRoutines();
  StepOf(s.who) = s.state;
  MakeConditionHold(s);
  uint32_t timerBefore = Camp().lastStepTick;
  size_t outfitsBefore = World().OutfitRequests().size();

  size_t start = RunTick();

  uint32_t ped = Ped(s.who);
  size_t nextId = 0;
  std::vector<int32_t> ids = OutfitIdsSince(outfitsBefore);
  Steps expected = TickHead(CampCharacter(camp::kSadie));
  if (s.when == When::Arrived) expected = expected + ArrivalSteps(ped, s.at, s.at);
  expected = expected + ActionSteps(s, ped, ids, &nextId);
  expected.push_back(InteractionStart());
  size_t end = 0;
  ASSERT_TRUE(expect::Matches(Rec(), start, expected, &end));
  EXPECT_EQ(nextId, ids.size()) << "outfit requests made beyond the table's outfits";
  EXPECT_TRUE(WaitsLastTheirLength(start, end));

  EXPECT_EQ(StepOf(s.who), s.next);
  // The reset reads the clock after the actions, waits included: the clock of the frame in
  // which the tick reaches its interaction stage.
  uint32_t expectedTimer = s.resetsTimer ? Tick32(Rec()[end - 1]) : timerBefore;
  EXPECT_EQ(Camp().lastStepTick, expectedTimer);
}

std::string StateName(const ::testing::TestParamInfo<ExpectedState>& info) {
  return std::string(NameOf(info.param.who)) + "_" + std::to_string(info.param.state);
}

INSTANTIATE_TEST_SUITE_P(AllRoutines, RoutineStateTest, ::testing::ValuesIn(AllStates()),
                         StateName);

// The last state of an animal's cycle sets the index to 0 (the horse also wanders), and state 0
// then acts in the tick right after it: the horse is told to wander in two ticks running.
class CycleTurnTest : public RoutineTest, public ::testing::WithParamInterface<Who> {};

TEST_P(CycleTurnTest, StateZeroActsInTheTickRightAfterTheLastState) {
  Who who = GetParam();
  const std::vector<ExpectedState>& cycle = CycleOf(who);
  const ExpectedState& last = cycle.back();
  const ExpectedState& first = cycle.front();
  ASSERT_EQ(last.next, 0);
  ParkAllRoutines();
  StepOf(who) = last.state;
  MakeConditionHold(last);
  uint32_t ped = Ped(who);

  size_t lastTick = RunTick();
  Steps expected = TickHead(CampCharacter(camp::kSadie));
  if (last.when == When::Arrived) expected = expected + ArrivalSteps(ped, last.at, last.at);
  size_t noId = 0;
  expected = expected + ActionSteps(last, ped, {}, &noId);
  expected.push_back(InteractionStart());
  ASSERT_TRUE(expect::Matches(Rec(), lastTick, expected));
  ASSERT_EQ(StepOf(who), 0);

  size_t firstTick = RunTick();
  Steps again = TickHead(CampCharacter(camp::kSadie)) + ActionSteps(first, ped, {}, &noId);
  again.push_back(InteractionStart());
  EXPECT_TRUE(expect::Matches(Rec(), firstTick, again));
  EXPECT_EQ(Rec()[firstTick].frame, Rec()[lastTick].frame + 1) << "not the very next tick";
  EXPECT_EQ(StepOf(who), 1);
}

INSTANTIATE_TEST_SUITE_P(Animals, CycleTurnTest, ::testing::Values(Who::Dog, Who::Wolf, Who::Horse),
                         [](const ::testing::TestParamInfo<Who>& info) {
                           return std::string(NameOf(info.param));
                         });

}  // namespace
}  // namespace routine_test
