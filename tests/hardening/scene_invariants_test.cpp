// The step watch of the shared invariants must be able to fail: a routine whose table leads to a
// wrong next state, out of the range or within it, is a breach; the routines' own cycles are
// not. The steps are set by hand between two observed events, as a faulty table would set them.

#include "hardening/scene_invariants.h"

#include <string>
#include <vector>

#include "camp_state.h"
#include "sim_fixture.h"

namespace {

struct StepWalk {
  const char* name;
  camp::Who who;
  std::vector<int32_t> seen;  // the step at successive events, from a fresh load's 0
  std::string breach;         // empty: none
};

std::vector<int32_t> FullCycle(int32_t last) {
  std::vector<int32_t> steps;
  for (int32_t step = 0; step <= last; ++step) steps.push_back(step);
  steps.push_back(0);
  steps.push_back(1);
  return steps;
}

const std::vector<StepWalk> kWalks = {
    {"Sadie's cycle, staying put between moves",
     camp::kSadie,
     {0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 0},
     ""},
    {"the dog's cycle", camp::kDog, FullCycle(8), ""},
    {"the wolf's cycle", camp::kWolf, FullCycle(6), ""},
    {"the horse's cycle", camp::kHorse, FullCycle(3), ""},
    {"Sadie past her last state", camp::kSadie, FullCycle(12),
     "sadieStep went from 11 to 12, not to 0"},
    {"the horse below 0", camp::kHorse, {0, 1, 2, 3, -1}, "horseStep went from 3 to -1, not to 0"},
    {"the wolf skipping a state", camp::kWolf, {0, 1, 3}, "wolfStep went from 1 to 3, not to 2"},
    {"the wolf going back", camp::kWolf, {0, 1, 2, 1}, "wolfStep went from 2 to 1, not to 3"},
    {"a cycle wrapping early", camp::kHorse, {0, 1, 2, 0}, "horseStep went from 2 to 0, not to 3"},
    {"a first step other than 0", camp::kDog, {2}, "dogStep went from 0 to 2, not to 1"},
};

using SceneInvariantsTest = SimTest;

TEST_F(SceneInvariantsTest, StepsMayOnlyMoveOnToTheNextStateOfTheirCycle) {
  for (const StepWalk& walk : kWalks) {
    hardening::SceneInvariants invariants;
    Camp() = SceneState{};
    for (int32_t step : walk.seen) {
      CampStep(walk.who) = step;
      invariants.Observe(sim::Event{});
    }
    std::string violation = invariants.Violation();
    if (walk.breach.empty()) {
      EXPECT_EQ(violation, "") << walk.name;
    } else {
      EXPECT_EQ(violation.substr(0, walk.breach.size()), walk.breach) << walk.name;
    }
  }
}

}  // namespace
