// The shared invariants must be able to fail. The step watch: a routine whose table leads to a
// wrong next state, out of the range or within it, is a breach; the routines' own cycles are
// not, nor a step back to the start while the camp is being built again. The steps are set by
// hand between two observed events, as a faulty table would set them. The camp count: a plugin
// that forgets what it made, set up by hand in a running camp, builds a second of it, and the
// count says which. The watch on a scene that comes and goes: one of its characters marked for
// deletion in the player's view is a breach.

#include "hardening/scene_invariants.h"

#include <string>
#include <utility>
#include <vector>

#include "camp_state.h"
#include "hardening/coming_scene.h"
#include "sim/catalogue.h"
#include "sim/hostile_choices.h"
#include "sim/hostile_world.h"
#include "sim_fixture.h"

namespace {

struct StepWalk {
  const char* name;
  camp::Who who;
  std::vector<int32_t> seen;  // the step at successive events, from a fresh load's 0
  std::string breach;         // empty: none
  bool rebuilding = false;    // the camp is being built again (setupDone 0)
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
    {"Sadie back to the start of a camp built again", camp::kSadie, {0, 1, 2, 0, 1}, "", true},
    {"the dog back to a middle state of a camp built again",
     camp::kDog,
     {0, 1, 2, 1},
     "dogStep went from 2 to 1, not to 3",
     true},
};

using SceneInvariantsTest = SimTest;

TEST_F(SceneInvariantsTest, StepsMayOnlyMoveOnToTheNextStateOfTheirCycle) {
  for (const StepWalk& walk : kWalks) {
    hardening::SceneInvariants invariants;
    Camp() = SceneState{};
    Camp().setupDone = walk.rebuilding ? 0 : 1;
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

TEST_F(SceneInvariantsTest, NothingIsCreatedWhileTheCampStands) {
  for (const char* native : {"CreatePed", "CreateObject"}) {
    for (uint8_t stands : {0, 1}) {
      hardening::SceneInvariants invariants;
      Camp() = SceneState{};
      Camp().setupDone = stands;
      sim::Event event;
      event.kind = sim::EventKind::Native;
      event.hash = sim::HashOf(native);
      invariants.Observe(event);
      EXPECT_EQ(invariants.Violation().empty(), stands == 0)
          << native << ", camp stands " << +stands;
    }
  }
}

// What a faulty plugin forgets, and what the count must then find twice.
struct Forgetting {
  const char* name;
  void (*forget)(SceneState&);
  std::string breach;
};

const Forgetting kForgettings[] = {
    {"Sadie's handle",
     [](SceneState& s) {
       s.characters[camp::kSadie] = 0;
       s.setupDone = 0;
     },
     "2 of Sadie in the camp"},
    {"the wolf's handle",
     [](SceneState& s) {
       s.characters[camp::kWolf] = 0;
       s.setupDone = 0;
     },
     "2 of the wolf in the camp"},
    {"the last object's handle",
     [](SceneState& s) {
       s.objects[4] = 0;
       s.setupDone = 0;
     },
     "2 of object 5 at its place"},
    {"the fire basin placed", [](SceneState& s) { s.propsetsPlaced[0] = 0; },
     "2 of the prop set pg_ambient_camp_add_central_firebasin01"},
    {"the hang mix placed", [](SceneState& s) { s.propsetsPlaced[1] = 0; },
     "2 of the prop set pg_ambient_camp_add_hangmix"},
};

// A simulation of its own for each case, so no fixture's.
TEST(SceneInvariantsCount, ACampBuiltTwiceIsCounted) {
  for (const Forgetting& forgetting : kForgettings) {
    sim::Simulation simulation;
    sim::FreshLoad(simulation);
    hardening::SceneInvariants invariants;
    ASSERT_TRUE(simulation.RunUntil([] { return Camp().propsetsPlaced[1] != 0; }, 2000));
    simulation.RunFrames(10);
    invariants.AfterFrame(simulation.GetWorld());
    ASSERT_EQ(invariants.Violation(), "") << forgetting.name << ": the first camp";

    forgetting.forget(Camp());
    simulation.RunUntil(
        [&] {
          invariants.AfterFrame(simulation.GetWorld());
          return !invariants.Violation().empty();
        },
        2000);
    EXPECT_EQ(invariants.Violation().substr(0, forgetting.breach.size()), forgetting.breach)
        << forgetting.name;
    sim::Detach(simulation);
  }
}

TEST_F(SceneInvariantsTest, ADeadSadieBesideANewOneAndPromptsBeyondSevenCount) {
  RunUntil([] { return Camp().propsetsPlaced[1] != 0; }, 2000);
  World().SetTarget(CampCharacter(camp::kSadie));
  RunFrames(10);
  hardening::SceneInvariants invariants;
  invariants.AfterFrame(World());
  ASSERT_EQ(invariants.Violation(), "") << "seven prompts on the targeted Sadie";

  // Sadie's body stays where she died; a camp built again beside it is still one camp.
  World().Kill(CampCharacter(camp::kSadie));
  CampCharacter(camp::kSadie) = 0;
  Camp().setupDone = 0;
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  invariants.AfterFrame(World());
  EXPECT_EQ(invariants.Violation(), "");

  World().SetTarget(CampCharacter(camp::kSadie));
  RunFrames(10);
  World().AddPrompt("Long time");
  invariants.AfterFrame(World());
  EXPECT_EQ(invariants.Violation().substr(0, 14), "8 live prompts");
}

// An adversary that answers truly until told to turn the next answer it may turn.
class OneLie : public sim::HostileChoices {
 public:
  uint64_t Next() override { return 0; }
  bool Chance(uint32_t) override { return std::exchange(lieNext_, false); }
  uint32_t Below(uint32_t) override { return 0; }
  void LieNext() { lieNext_ = true; }

 private:
  bool lieNext_ = false;
};

// Who holds the object the game said was gone, after the plugin made its row again.
struct Holding {
  const char* name;
  void (*hold)(SceneState&, Entity taken);
  std::string breach;  // empty: none
};

const Holding kHoldings[] = {
    {"nobody", [](SceneState&, Entity) {}, ""},
    // The game answered a CreatePed or CreateObject with the stale handle: the plugin takes
    // the object for what it asked for.
    {"the plugin, as its horse",
     [](SceneState& s, Entity taken) { s.characters[camp::kHorse] = taken; }, ""},
    {"the plugin, as the second object", [](SceneState& s, Entity taken) { s.objects[1] = taken; },
     ""},
    // Still the plugin's first object, so the one it made again stands beside it.
    {"the plugin, as the first object still",
     [](SceneState& s, Entity taken) { s.objects[0] = taken; }, "2 of object 1 at its place"},
};

TEST(SceneInvariantsCount, AnObjectTheGameTookAwayCountsWhereThePluginStillHoldsItAsThatObject) {
  for (const Holding& holding : kHoldings) {
    OneLie choices;
    sim::SimOptions options;
    // The set-up asks for the wolf, then for the first object: the answer about the object is
    // turned to "gone".
    options.observer = [&choices](const sim::Event& e) {
      if (e.kind == sim::EventKind::Native && e.hash == sim::HashOf("DoesEntityExist") &&
          Camp().setupDone == 0 && CampCharacter(camp::kWolf) != 0 &&
          e.args[0] == CampCharacter(camp::kWolf)) {
        choices.LieNext();
      }
    };
    sim::Simulation simulation(options);
    sim::HostileWorld adversary(simulation, choices);
    sim::FreshLoad(simulation);
    hardening::SceneInvariants invariants;
    ASSERT_TRUE(simulation.RunUntil([] { return Camp().propsetsPlaced[1] != 0; }, 2000));
    const Entity first = Camp().objects[0];

    Camp().setupDone = 0;  // a set-up attempt that finds the rest standing
    ASSERT_TRUE(simulation.RunUntil([] { return Camp().setupDone != 0; }, 2000));
    ASSERT_TRUE(adversary.Denied(first)) << holding.name;
    ASSERT_NE(Camp().objects[0], first) << holding.name << ": the object made again";
    invariants.AfterFrame(simulation.GetWorld(), &adversary);
    ASSERT_EQ(invariants.Violation(), "") << holding.name << ": the object made again";

    holding.hold(Camp(), first);
    invariants.AfterFrame(simulation.GetWorld(), &adversary);
    EXPECT_EQ(invariants.Violation().substr(0, holding.breach.size()), holding.breach)
        << holding.name;
    if (holding.breach.empty()) EXPECT_EQ(invariants.Violation(), "") << holding.name;
    sim::Detach(simulation);
  }
}

}  // namespace

namespace {

constexpr uint32_t kStrangerModel = 0x0BADF00D;

// The watch on a scene that comes and goes: the plugin marking one of its characters for
// deletion within 100 m of the player is a breach; farther out, or another model's, it is not.
TEST_F(SceneInvariantsTest, AComingScenesCharacterDeletedInThePlayersViewIsABreach) {
  struct Case {
    const char* name;
    uint32_t model;
    float east;  // metres east of the player
    bool breach;
  };
  const Case cases[] = {
      {"beside the player", hardening::kWatcherModel, 20.0f, true},
      {"just inside 100 m", hardening::kWatcherModel, 99.0f, true},
      {"just past 100 m", hardening::kWatcherModel, 101.0f, false},
      {"another model beside the player", kStrangerModel, 20.0f, false},
  };
  for (const Case& c : cases) {
    hardening::SceneInvariants invariants;
    invariants.WatchComingScene(hardening::kWatcherName, hardening::kWatcherModel, 1);
    const sim::Vec3 player = World().PlayerPosition();
    const uint32_t ped = World().AddPed(c.model, {player.x + c.east, player.y, player.z});
    sim::Event marked;
    marked.kind = sim::EventKind::Native;
    marked.hash = sim::HashOf("SetEntityAsMissionEntity");
    marked.args = {ped, 1, 1};
    invariants.Observe(marked);
    EXPECT_EQ(invariants.Violation().find("watcher deleted") != std::string::npos, c.breach)
        << c.name << ": " << invariants.Violation();
  }
}

}  // namespace
