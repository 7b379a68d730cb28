// Arrival states: a reported distance of exactly 1.0 counts, anything above does not; the
// distance is measured from the position the game reports to the waypoint; and a walk that
// cannot finish keeps the routine waiting without ordering the walk again.

#include <cmath>
#include <string>

#include "scene/routine_fixture.h"

namespace routine_test {
namespace {

using ArrivalTest = RoutineTest;

TEST_F(ArrivalTest, ADistanceOfExactlyOneArrivesAndTheNextFloatAboveDoesNot) {
  float reported = 0;
  World().SetOverride("GetDistanceBetweenCoords",
                      [&reported](sim::NativeCall& c) { c.ReturnFloat(reported); });
  const float justAbove = std::nextafter(1.0f, 2.0f);
  for (const ExpectedState& s : AllStates()) {
    if (s.when != When::Arrived) continue;
    SCOPED_TRACE(std::string(NameOf(s.who)) + " state " + std::to_string(s.state));
    ParkAllRoutines();
    StepOf(s.who) = s.state;
    SetElapsed(0);
    // Off the point, so the words show which position goes first.
    Point off{s.at.x + 0.5f, s.at.y, s.at.z};
    PlaceAt(s.who, off);

    reported = justAbove;
    size_t waiting = RunTick();
    Steps stay = TickHead(CampCharacter(camp::kSadie)) + ArrivalSteps(Ped(s.who), off, s.at);
    stay.push_back(InteractionStart());
    EXPECT_TRUE(expect::Matches(Rec(), waiting, stay));
    EXPECT_EQ(StepOf(s.who), s.state);

    reported = 1.0f;
    RunTick();
    EXPECT_EQ(StepOf(s.who), s.next);
  }
}

// Each walk that a routine orders and then waits for: the walk is ordered once; while the ped
// is held back the routine asks for its position every tick and orders nothing; once free, it
// walks on and the arrival state acts.
struct WalkOrder {
  Who who;
  int state;  // the state that orders the walk
};

class HeldBackWalkTest : public RoutineTest, public ::testing::WithParamInterface<WalkOrder> {};

TEST_P(HeldBackWalkTest, TheWalkIsOrderedOnceAndTheRoutineWaitsForAsLongAsItTakes) {
  const ExpectedState& order = CycleOf(GetParam().who)[GetParam().state];
  const ExpectedState& arrival = CycleOf(order.who)[order.next];
  ASSERT_EQ(arrival.when, When::Arrived);
  Who who = order.who;
  uint32_t ped = Ped(who);
  ParkAllRoutines();
  StepOf(who) = order.state;
  MakeConditionHold(order);
  // Twenty metres from the walk's target, so the walk takes a while once it may go on.
  PlaceAt(who, Point{arrival.at.x + 20.0f, arrival.at.y, arrival.at.z});
  World().SetBlocked(ped, true);

  size_t start = Rec().Size();
  RunTick();
  ASSERT_EQ(StepOf(who), order.next);
  RunFor(10 * 60 * 1000);
  EXPECT_EQ(StepOf(who), order.next);
  size_t walks = 0;
  for (size_t i : Rec().Calls("TaskMoveToCoord", start)) walks += Rec()[i].args[0] == ped;
  EXPECT_EQ(walks, 1u);
  size_t ticks = Rec().Calls("DoesEntityExist", start).size();
  size_t looks = 0;
  for (size_t i : Rec().Calls("GetEntityCoords", start)) looks += Rec()[i].args[0] == ped;
  EXPECT_GT(ticks, 10000u);
  EXPECT_EQ(looks, ticks - 1) << "one position check in every tick after the walk was ordered";

  World().SetBlocked(ped, false);
  EXPECT_TRUE(RunUntil([&] { return StepOf(who) != order.next; }, 5000));
  EXPECT_EQ(StepOf(who), arrival.next);
}

// Sadie's walk to her first waypoint and to the coffee spot, the dog's circuit start, the
// wolf's and the horse's way home.
INSTANTIATE_TEST_SUITE_P(WalkOrders, HeldBackWalkTest,
                         ::testing::Values(WalkOrder{Who::Sadie, 0}, WalkOrder{Who::Sadie, 10},
                                           WalkOrder{Who::Dog, 3}, WalkOrder{Who::Wolf, 5},
                                           WalkOrder{Who::Horse, 1}),
                         [](const ::testing::TestParamInfo<WalkOrder>& info) {
                           return std::string(NameOf(info.param.who)) + "_" +
                                  std::to_string(info.param.state);
                         });

}  // namespace
}  // namespace routine_test
