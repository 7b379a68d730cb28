// The camp left to itself over game time: walks end by themselves as the world moves the
// characters, every routine runs through its cycle again and again in the order of its table,
// timed states act only when due, and the roll-over of the clock's low 32 bits, before the
// first step or in the middle of the cycles, changes none of it.

#include <cstdint>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scene/routine_fixture.h"

namespace routine_test {
namespace {

// --- The first minutes after the set-up ---

using FirstStepsTest = ClockedRoutineTest;

// After the set-up tick every routine waits in a 60000 ms state. Sadie's is tested first, so
// she acts first; each step restarts the wait of the others, and the dog, tested before the
// wolf, takes its three timed steps (60000, 60000, then 30000 ms) before the wolf's turn comes.
// Each acts in the first tick at or past its threshold. Sadie's arrival at her first waypoint
// falls in between and, being a walk step, postpones nobody.
TEST_P(FirstStepsTest, TimedStepsFollowEachOtherByTheirThresholds) {
  uint64_t setupReset = Rec()[Rec().Next("PlayerId", Rec().Calls("ReleasePropset").back())].timeMs;
  size_t from = Rec().Size();
  ASSERT_TRUE(RunUntil([] { return CampStep(camp::kWolf) == 2; }, 20000));

  auto find = [&](const char* native, uint32_t ped, uint64_t word1) {
    for (size_t i : Rec().Calls(native, from)) {
      if (Rec()[i].args[0] == ped && Rec()[i].args[1] == word1) return i;
    }
    return sim::Recorder::npos;
  };
  struct TimedStep {
    size_t at;
    uint64_t thresholdMs;
  };
  const TimedStep steps[] = {
      {find("TaskMoveToCoord", CampCharacter(camp::kSadie), expect::F(kSadieWalk1.x)), 60000},
      {find("TaskStartScenarioInPlace", CampCharacter(camp::kDog),
            sim::Joaat("WORLD_ANIMAL_DOG_RESTING")),
       60000},
      {find("TaskStartScenarioInPlace", CampCharacter(camp::kDog),
            sim::Joaat("WORLD_ANIMAL_DOG_ROLL_GROUND")),
       60000},
      {find("TaskMoveToCoord", CampCharacter(camp::kDog), expect::F(kDogWalk1.x)), 30000},
      {find("TaskStartScenarioInPlace", CampCharacter(camp::kWolf),
            sim::Joaat("WORLD_ANIMAL_WOLF_RESTING")),
       60000},
  };
  uint64_t previous = setupReset;
  uint64_t frameMs = Sim().GetClock().FrameStepMs();
  for (size_t k = 0; k < std::size(steps); ++k) {
    ASSERT_NE(steps[k].at, sim::Recorder::npos) << "step " << k;
    uint64_t at = Rec()[steps[k].at].timeMs;
    EXPECT_GE(at - previous, steps[k].thresholdMs) << "step " << k << "\n" << Dump(steps[k].at);
    EXPECT_LT(at - previous, steps[k].thresholdMs + frameMs) << "step " << k << "\n"
                                                             << Dump(steps[k].at);
    previous = at;
  }
  EXPECT_EQ(Camp().lastStepTick, static_cast<uint32_t>(previous));
  // Sadie reached her first waypoint and walked on without touching the timer.
  size_t toPointA = find("TaskMoveToCoord", CampCharacter(camp::kSadie), expect::F(kPointA.x));
  ASSERT_NE(toPointA, sim::Recorder::npos);
  EXPECT_GT(toPointA, steps[1].at);
  EXPECT_LT(toPointA, steps[2].at);
  if (StartsNearRollOver()) {
    EXPECT_NE(setupReset >> 32, previous >> 32) << "the clock did not roll over in between";
  }
}

// The set-up ends about 8 s after the start: the roll-over falls within Sadie's first minute,
// or between the dog's first two steps.
INSTANTIATE_TEST_SUITE_P(
    Clocks, FirstStepsTest,
    ::testing::Values(ClockStart{"MidRange", 1000000},
                      ClockStart{"RollOverBeforeSadiesWalk", kRollOver - 40000},
                      ClockStart{"RollOverAmongTheAnimals", kRollOver - 158000}),
    ClockName);

// --- Hours of camp life ---

// One action on one of the four characters, as seen by the host.
struct Action {
  Who who;
  Act::Kind kind;
  uint64_t a = 0, b = 0, c = 0;  // the words that tell this action from others of its kind
  uint32_t tickNow = 0;          // the clock reading of the tick it happened in
  uint32_t timer = 0;            // the shared timer as the routine found it
};

bool SameAction(const Action& x, const Action& y) {
  return x.who == y.who && x.kind == y.kind && x.a == y.a && x.b == y.b && x.c == y.c;
}

std::string Describe(const Action& x) {
  static const char* const kKinds[] = {"walk",   "outfit", "place",    "face",
                                       "ground", "wait",   "scenario", "wander"};
  std::ostringstream out;
  out << NameOf(x.who) << " " << kKinds[static_cast<int>(x.kind)] << std::hex << " 0x" << x.a
      << " 0x" << x.b << " 0x" << x.c;
  return out.str();
}

// Watches the host traffic as it happens (the events themselves are not kept over hours):
// every action on a character once the camp stands, with the timer as it was at that moment.
struct ActionLog {
  uint32_t tickNow = 0;
  std::vector<Action> actions;

  void See(const sim::Event& e) {
    if (e.kind != sim::EventKind::Native) return;
    if (e.hash == sim::HashOf("RequestImap") && e.args[0] == 0xEBD216BD) {
      tickNow = static_cast<uint32_t>(e.timeMs);  // the clock stands still until a wait
    }
    if (!Camp().setupDone || e.args.empty()) return;
    Action x{};
    if (!Character(static_cast<uint32_t>(e.args[0]), &x.who)) {
      if (e.hash != sim::HashOf("RequestMetaPedOutfit")) return;
      x.who = Who::Sadie;
    }
    const std::vector<uint64_t>& w = e.args;
    if (e.hash == sim::HashOf("TaskMoveToCoord")) {
      x = {x.who, Act::Kind::Walk, w[1], w[2], w[3]};
    } else if (e.hash == sim::HashOf("SetEntityCoords")) {
      x = {x.who, Act::Kind::Place, w[1], w[2], w[3]};
    } else if (e.hash == sim::HashOf("SetEntityHeading")) {
      x = {x.who, Act::Kind::Face, w[1]};
    } else if (e.hash == sim::HashOf("PlaceEntityOnGroundProperly")) {
      x = {x.who, Act::Kind::Ground};
    } else if (e.hash == sim::HashOf("TaskStartScenarioInPlace")) {
      x = {x.who, Act::Kind::Scenario, w[1]};
    } else if (e.hash == sim::HashOf("TaskWanderStandard")) {
      x = {x.who, Act::Kind::Wander};
    } else if (e.hash == sim::HashOf("RequestMetaPedOutfit")) {
      x = {Who::Sadie, Act::Kind::Outfit, w[1]};
    } else {
      return;
    }
    x.tickNow = tickNow;
    x.timer = Camp().lastStepTick;
    actions.push_back(x);
  }

  static bool Character(uint32_t handle, Who* who) {
    for (Who w : {Who::Sadie, Who::Dog, Who::Wolf, Who::Horse}) {
      if (handle != 0 && HandleOf(w) == handle) {
        *who = w;
        return true;
      }
    }
    return false;
  }
};

// One character's cycle as actions, each marked with the threshold of its state when it is
// the first action of a timed state (0 otherwise).
struct CycleAction {
  Action action;
  uint32_t dueMs;
};

std::vector<CycleAction> ExpectedCycle(Who who) {
  std::vector<CycleAction> cycle;
  for (const ExpectedState& s : CycleOf(who)) {
    bool first = true;
    for (const Act& act : s.acts) {
      Action x{who, act.kind};
      switch (act.kind) {
        case Act::Kind::Wait:
          continue;  // not an action on the character
        case Act::Kind::Walk:
        case Act::Kind::Place:
          x.a = expect::F(act.point.x), x.b = expect::F(act.point.y), x.c = expect::F(act.point.z);
          break;
        case Act::Kind::Face:
          x.a = expect::F(act.heading);
          break;
        case Act::Kind::Outfit:
          x.a = act.value;
          break;
        case Act::Kind::Scenario:
          x.a = sim::Joaat(act.scenario);
          break;
        case Act::Kind::Ground:
        case Act::Kind::Wander:
          break;
      }
      cycle.push_back({x, first && s.when == When::Due ? s.dueMs : 0});
      first = false;
    }
  }
  return cycle;
}

class CampLifeTest : public ClockedRoutineTest {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options = ClockedRoutineTest::Options();
    options.frameStepMs = 100;
    options.keepEvents = false;  // hours of frames: watch, do not keep
    ActionLog* log = log_.get();
    options.observer = [log](const sim::Event& e) { log->See(e); };
    return options;
  }

  std::shared_ptr<ActionLog> log_ = std::make_shared<ActionLog>();
};

TEST_P(CampLifeTest, EveryRoutineRepeatsItsCycleInOrderAndActsOnlyWhenDue) {
  constexpr uint64_t kHours = 4;
  RunFor(kHours * 3600 * 1000);

  for (Who who : {Who::Sadie, Who::Dog, Who::Wolf, Who::Horse}) {
    SCOPED_TRACE(NameOf(who));
    std::vector<CycleAction> cycle = ExpectedCycle(who);
    std::vector<Action> seen;
    for (const Action& x : log_->actions) {
      if (x.who == who) seen.push_back(x);
    }
    EXPECT_GE(seen.size(), 2 * cycle.size()) << "fewer than two cycles in " << kHours << " h";
    for (size_t i = 0; i < seen.size(); ++i) {
      const CycleAction& want = cycle[i % cycle.size()];
      ASSERT_TRUE(SameAction(seen[i], want.action))
          << "action " << i << " (cycle " << i / cycle.size() << "): " << Describe(seen[i])
          << ", expected " << Describe(want.action);
      if (want.dueMs != 0) {
        EXPECT_GE(seen[i].tickNow - seen[i].timer, want.dueMs)
            << "action " << i << " acted before it was due: " << Describe(seen[i]);
      }
    }
  }
}

// The roll-over comes about an hour and a half into the run, in the middle of the cycles.
INSTANTIATE_TEST_SUITE_P(Clocks, CampLifeTest,
                         ::testing::Values(ClockStart{"MidRange", 1000000},
                                           ClockStart{"RollOverMidRun", kRollOver - 5400000}),
                         ClockName);

}  // namespace
}  // namespace routine_test
