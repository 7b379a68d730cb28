/*
 * Holds the expected routines as tables and turns their entries into the host calls a tick should
 * record, while the fixture drives the simulated camp into a chosen state. A test parks the
 * routines, sets one routine's step, brings that state's condition about and then calls RunTick,
 * whose return value marks where matching against the recorder begins. The expected sequence is
 * put together in the order TickHead, arrival check where there is one, actions, InteractionStart.
 * HandleOf and StepOf give references into the camp's live state, so writing through them changes
 * what the plugin does next.
 */
#include "scene/routine_fixture.h"

#include "sim/joaat.h"

namespace routine_test {
namespace {

using expect::Call;
using expect::F;
using expect::I;
using K = Act::Kind;

Act Walk(Point p) { return {K::Walk, p}; }
Act Outfit(uint32_t hash) { return {K::Outfit, {}, 0, hash}; }
Act Place(Point p) { return {K::Place, p}; }
Act Face(float degrees) { return {K::Face, {}, degrees}; }
Act Ground() { return {K::Ground}; }
// The length goes into value, the field Outfit uses for its hash, so value can only be read
// together with kind.
Act Wait(uint32_t ms) { return {K::Wait, {}, 0, ms}; }
Act Scenario(const char* name) { return {K::Scenario, {}, 0, 0, name}; }
Act Wander() { return {K::Wander}; }

ExpectedState Due(Who who, int state, uint32_t ms, std::vector<Act> acts, int next, bool reset) {
  return {who, state, When::Due, ms, {}, std::move(acts), next, reset};
}
ExpectedState Arrived(Who who, int state, Point at, std::vector<Act> acts, int next, bool reset) {
  return {who, state, When::Arrived, 0, at, std::move(acts), next, reset};
}
// Takes no reset flag because the three states built with it all restart the timer: a Due state
// follows each, and its time counts from here.
ExpectedState Always(Who who, int state, std::vector<Act> acts, int next) {
  return {who, state, When::Always, 0, {}, std::move(acts), next, true};
}

constexpr uint32_t kWork = 0xAA4A7076;
constexpr uint32_t kSleep = 0x7B607286;
constexpr uint32_t kCamp = 0x6D4F0040;
constexpr bool kReset = true;
constexpr bool kKeep = false;

// An entry's position must equal its state number, because tests index the cycle with state and
// next. A Walk leads to the point the following state arrives at: state 10 walks to kCoffeeSpot
// and names 11, which waits for kCoffeeSpot. Change both together. States 1 to 4 keep the timer,
// and state 5 resets it, so the 60000 ms of state 6 count from the end of the round and not from
// its start.
const std::vector<ExpectedState> kSadie = {
    Due(Who::Sadie, 0, 60000, {Walk(kSadieWalk1)}, 1, kReset),
    Arrived(Who::Sadie, 1, kSadieWalk1, {Walk(kPointA)}, 2, kKeep),
    Arrived(Who::Sadie, 2, kPointA, {Walk(kPointB)}, 3, kKeep),
    Arrived(Who::Sadie, 3, kPointB, {Walk(kSadieWalk3)}, 4, kKeep),
    Arrived(Who::Sadie, 4, kSadieWalk3, {Walk(kSadieWalk4)}, 5, kKeep),
    Arrived(Who::Sadie, 5, kSadieWalk4,
            {Outfit(kWork), Place({-557.010f, 2706.640f, 320.420f}), Ground(),
             Scenario("WORLD_HUMAN_BROOM_WORKING")},
            6, kReset),
    Due(Who::Sadie, 6, 60000,
        {Outfit(kWork), Place({-550.445f, 2707.604f, 321.267f}), Face(158.267f), Wait(2000),
         Scenario("WORLD_HUMAN_SIT_GROUND_READING_JOURNAL")},
        7, kReset),
    Due(Who::Sadie, 7, 60000, {Outfit(kSleep), Scenario("WORLD_HUMAN_SLEEP_GROUND_ARM")}, 8,
        kReset),
    Due(Who::Sadie, 8, 60000,
        {Outfit(kWork), Place({-552.769f, 2703.449f, 320.418f}), Face(235.881f), Ground(),
         Wait(2000), Scenario("WORLD_HUMAN_WRITE_NOTEBOOK")},
        9, kReset),
    Due(Who::Sadie, 9, 60000,
        {Outfit(kWork), Place({-554.551f, 2704.240f, 320.417f}), Face(63.868f), Ground(),
         Scenario("WORLD_HUMAN_CLEAN_TABLE")},
        10, kReset),
    Due(Who::Sadie, 10, 60000,
        {Outfit(kCamp), Place({-547.216f, 2702.034f, 319.498f}), Face(54.374f), Ground(),
         Wait(2000), Walk(kCoffeeSpot)},
        11, kReset),
    Arrived(Who::Sadie, 11, kCoffeeSpot,
            {Outfit(kCamp), Place(kCoffeeSpot), Face(240.871f), Ground(),
             Scenario("WORLD_HUMAN_COFFEE_DRINK"), Wait(60000)},
            0, kReset),
};

// State 8 does nothing on arrival except reset the timer and go back to 0, so its expected actions
// are an empty list.
const std::vector<ExpectedState> kDog = {
    Always(Who::Dog, 0, {Scenario("WORLD_ANIMAL_DOG_SITTING")}, 1),
    Due(Who::Dog, 1, 60000, {Scenario("WORLD_ANIMAL_DOG_RESTING")}, 2, kReset),
    Due(Who::Dog, 2, 60000, {Scenario("WORLD_ANIMAL_DOG_ROLL_GROUND")}, 3, kReset),
    Due(Who::Dog, 3, 30000, {Walk(kDogWalk1)}, 4, kReset),
    Arrived(Who::Dog, 4, kDogWalk1, {Walk(kDogWalk2)}, 5, kKeep),
    Arrived(Who::Dog, 5, kDogWalk2, {Walk(kPointB)}, 6, kKeep),
    Arrived(Who::Dog, 6, kPointB, {Walk(kPointA)}, 7, kKeep),
    Arrived(Who::Dog, 7, kPointA, {Walk(kDogHome)}, 8, kKeep),
    Arrived(Who::Dog, 8, kDogHome, {}, 0, kReset),
};

const std::vector<ExpectedState> kWolf = {
    Always(Who::Wolf, 0, {Wait(2000), Scenario("WORLD_ANIMAL_WOLF_HOWLING")}, 1),
    Due(Who::Wolf, 1, 60000, {Scenario("WORLD_ANIMAL_WOLF_RESTING")}, 2, kReset),
    Due(Who::Wolf, 2, 60000, {Scenario("WORLD_ANIMAL_WOLF_HOWLING_SITTING")}, 3, kReset),
    Due(Who::Wolf, 3, 60000, {Scenario("WORLD_ANIMAL_WOLF_MARK_TERRITORY")}, 4, kReset),
    Due(Who::Wolf, 4, 30000, {Wander()}, 5, kReset),
    Due(Who::Wolf, 5, 160000, {Walk(kWolfHome)}, 6, kReset),
    Arrived(Who::Wolf, 6, kWolfHome, {}, 0, kReset),
};

// State 3 orders a wander and moves to 0, which needs no condition and orders another. Two wander
// orders in a row are therefore expected, and the 60000 ms of state 1 count from the second.
const std::vector<ExpectedState> kHorse = {
    Always(Who::Horse, 0, {Wander()}, 1),
    Due(Who::Horse, 1, 60000, {Walk(kHorseHome)}, 2, kReset),
    Arrived(Who::Horse, 2, kHorseHome, {Scenario("WORLD_ANIMAL_HORSE_RESTING_DOMESTIC")}, 3,
            kReset),
    Due(Who::Horse, 3, 120000, {Wander()}, 0, kReset),
};

// Each character's name, place in the camp's state and cycle, in the order of Who.
struct Character {
  const char* name;
  // The camp's own index, kept apart from the position in the table so that the two orders need
  // not agree.
  camp::Who who;
  const std::vector<ExpectedState>* cycle;
};

const Character kCharacters[] = {
    {"Sadie", camp::kSadie, &kSadie},
    {"Dog", camp::kDog, &kDog},
    {"Wolf", camp::kWolf, &kWolf},
    {"Horse", camp::kHorse, &kHorse},
};

// Uses Who as an array index, so a new enumerator needs its row at the same position.
const Character& CharacterOf(Who who) { return kCharacters[static_cast<int>(who)]; }

}  // namespace

const char* NameOf(Who who) { return CharacterOf(who).name; }
uint32_t& HandleOf(Who who) { return CampCharacter(CharacterOf(who).who); }
int32_t& StepOf(Who who) { return CampStep(CharacterOf(who).who); }
// The tables are vectors filled during static initialisation, so read them once the tests run and
// not from another file's static initialiser.
const std::vector<ExpectedState>& CycleOf(Who who) { return *CharacterOf(who).cycle; }

std::vector<ExpectedState> AllStates() {
  std::vector<ExpectedState> all;
  for (Who who : {Who::Sadie, Who::Dog, Who::Wolf, Who::Horse}) {
    all.insert(all.end(), CycleOf(who).begin(), CycleOf(who).end());
  }
  return all;
}

Steps WalkSteps(uint32_t ped, Point p) {
  return {Call("TaskMoveToCoord", {ped, F(p.x), F(p.y), F(p.z), F(1.0f), I(-1), F(1.0f), I(0), I(0),
                                   I(0), F(0.0f), I(0), F(40000.0f)})};
}

// The game is asked for the hash first, and the task must then carry the same hash, worked out
// separately here with Joaat.
Steps ScenarioSteps(uint32_t ped, const char* name) {
  return {Call("GetHashKey", {expect::Text(name)}),
          Call("TaskStartScenarioInPlace", {ped, sim::Joaat(name), I(-1), I(1), I(1), I(0), I(1)})};
}

Steps WanderSteps(uint32_t ped) { return {Call("TaskWanderStandard", {ped, F(10.0f), I(1)})}; }

// Expects a single load poll with no wait, and the release only after the outfit has been applied.
Steps OutfitSteps(uint32_t sadie, uint32_t outfit, int32_t requestId) {
  return {Call("GetEntityModel", {sadie}), Call("RequestMetaPedOutfit", {kSadieModel, outfit}),
          Call("HasMetaPedOutfitLoaded", {I(requestId)}),
          Call("ApplyPedMetaPedOutfit", {I(requestId), sadie, I(1), I(1)}),
          Call("ReleaseMetaPedOutfitRequest", {I(requestId)})};
}

Steps ArrivalSteps(uint32_t ped, Point reported, Point target) {
  return {Call("GetEntityCoords", {ped, I(1), I(1)}),
          Call("GetDistanceBetweenCoords", {F(reported.x), F(reported.y), F(reported.z),
                                            F(target.x), F(target.y), F(target.z), I(1)})};
}

// nextId is read and advanced, so a caller can pass the same counter through several states. With
// ids {7} and a counter of 0, Sadie's state 5 expects request 7 and leaves the counter at 1.
Steps ActionSteps(const ExpectedState& s, uint32_t ped, const std::vector<int32_t>& ids,
                  size_t* nextId) {
  Steps steps;
  for (const Act& act : s.acts) {
    switch (act.kind) {
      case K::Walk:
        steps = steps + WalkSteps(ped, act.point);
        break;
      case K::Outfit: {
        // With too few ids the step carries -1 instead of reading past the end of the vector.
        int32_t id = *nextId < ids.size() ? ids[*nextId] : -1;
        ++*nextId;
        steps = steps + OutfitSteps(ped, act.value, id);
        break;
      }
      case K::Place:
        steps.push_back(Call("SetEntityCoords", {ped, F(act.point.x), F(act.point.y),
                                                 F(act.point.z), I(0), I(0), I(0), I(1)}));
        break;
      case K::Face:
        steps.push_back(Call("SetEntityHeading", {ped, F(act.heading)}));
        break;
      case K::Ground:
        steps.push_back(Call("PlaceEntityOnGroundProperly", {ped, I(1)}));
        break;
      case K::Wait:
        steps.push_back(expect::Wait(act.value));
        break;
      case K::Scenario:
        steps = steps + ScenarioSteps(ped, act.scenario);
        break;
      case K::Wander:
        steps = steps + WanderSteps(ped);
        break;
    }
  }
  return steps;
}

Steps TickHead(uint32_t sadie) {
  Steps steps;
  for (int i = 0; i < 4; ++i) steps.push_back(expect::CallAnyArgs("RequestImap"));
  for (int i = 0; i < 3; ++i) steps.push_back(expect::CallAnyArgs("RemoveImap"));
  steps.push_back(Call("DoesEntityExist", {sadie}));
  return steps;
}

// RunTick looks for this same call to know the routine stage is over, so a PlayerId call made
// earlier in a tick would end RunTick too soon.
expect::Step InteractionStart() { return Call("PlayerId"); }

void RoutineTest::SetUp() {
  SimTest::SetUp();
  // The horse's first step is the last thing the set-up tick does in the routine stage.
  ASSERT_TRUE(RunUntil([] { return CampStep(camp::kHorse) == 1; }, 20000))
      << "the camp set-up tick did not reach the horse's first step";
}

void RoutineTest::ParkAllRoutines() {
  // The longest cycle has 12 states, so 100 matches none of them. Park first and set the wanted
  // step afterwards, or this overwrites it.
  for (Who who : {Who::Sadie, Who::Dog, Who::Wolf, Who::Horse}) StepOf(who) = 100;
}

void RoutineTest::PlaceAt(Who who, Point p) {
  sim::EntityState& e = World().Get(Ped(who));
  e.pos = sim::Vec3{p.x, p.y, p.z};
  // Without this, a walk already under way could carry the ped off the point before the tick
  // looks.
  e.movement = sim::Movement::None;
}

// Call it right before the tick, since elapsed time is set against the current clock. The
// subtraction in SetElapsed may wrap: at clock 5000 a due time of 60000 stores 4294912296, and the
// unsigned difference is still 60000.
void RoutineTest::MakeConditionHold(const ExpectedState& s) {
  if (s.when == When::Due) {
    SetElapsed(s.dueMs);
    return;
  }
  SetElapsed(0);
  if (s.when == When::Arrived) PlaceAt(s.who, s.at);
}

// The search begins at the current end of the recorder, because earlier ticks' events are still in
// it. A tick may span many frames: the coffee state's 60000 ms take about 1800 frames of 33 ms,
// well under the limit of 10000. On a timeout the test is marked failed but start is still
// returned.
size_t RoutineTest::RunTick() {
  size_t start = Rec().Size();
  bool ended =
      RunUntil([&] { return Rec().Next("PlayerId", start) != sim::Recorder::npos; }, 10000);
  EXPECT_TRUE(ended) << "the tick did not reach its interaction stage";
  return start;
}

// Here since counts outfit requests and is not an event index. Take the size of OutfitRequests
// before the tick and pass the result to ActionSteps.
std::vector<int32_t> RoutineTest::OutfitIdsSince(size_t since) {
  std::vector<int32_t> ids;
  const std::vector<sim::OutfitRequest>& requests = World().OutfitRequests();
  for (size_t i = since; i < requests.size(); ++i) ids.push_back(requests[i].id);
  return ids;
}

::testing::AssertionResult RoutineTest::WaitsLastTheirLength(size_t from, size_t to) {
  // A wait can overrun because the script resumes on a frame. With 33 ms frames, a wait of 2000
  // passes when held for 2000 to 2032 ms and fails at 1999 or 2033.
  uint64_t frameMs = Sim().GetClock().FrameStepMs();
  for (size_t w : Rec().Waits(from, to)) {
    const sim::Event& wait = Rec()[w];
    if (wait.waitMs == 0) continue;
    // The length is read from the following event, which may lie at or beyond to. A wait with
    // nothing after it cannot be measured and counts as a failure.
    if (w + 1 >= Rec().Size()) return ::testing::AssertionFailure() << "wait at the end";
    uint64_t held = Rec()[w + 1].timeMs - wait.timeMs;
    if (held < wait.waitMs || held >= wait.waitMs + frameMs) {
      return ::testing::AssertionFailure() << "scriptWait(" << wait.waitMs << ") at event " << w
                                           << " held the script for " << held << " ms\n"
                                           << Rec().Dump(w);
    }
  }
  return ::testing::AssertionSuccess();
}

sim::SimOptions ClockedRoutineTest::Options() const {
  sim::SimOptions options;
  // Only the start time differs; the other options keep their defaults.
  options.startMs = GetParam().startMs;
  return options;
}

// Becomes part of the test's name, so gtest needs it to be unique and made of letters, digits and
// underscores.
std::string ClockName(const ::testing::TestParamInfo<ClockStart>& info) { return info.param.name; }

}  // namespace routine_test
