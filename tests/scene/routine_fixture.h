#pragma once

// Ground shared by the routine tests: the four routines written out as data of their own (so a
// copying slip in the plugin's tables shows up as a difference), the host calls each kind of
// action must produce, and a camp whose set-up tick has finished, with a way to run one tick
// and to put a routine into a chosen state.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "camp_state.h"
#include "expected_calls.h"
#include "sim_fixture.h"

namespace routine_test {

struct Point {
  float x, y, z;
};

// Sadie's waypoints and the spots of her activities.
constexpr Point kSadieWalk1{-462.384f, 2660.993f, 325.924f};
constexpr Point kPointA{-606.221f, 2670.699f, 324.674f};
constexpr Point kPointB{-522.002f, 2643.797f, 325.395f};
constexpr Point kSadieWalk3{-589.916f, 2718.919f, 323.300f};
constexpr Point kSadieWalk4{-547.733f, 2706.439f, 319.729f};
constexpr Point kCoffeeSpot{-563.531f, 2691.660f, 319.743f};
// The animals' circuits and homes (their spawn points).
constexpr Point kDogWalk1{-544.532f, 2672.095f, 319.160f};
constexpr Point kDogWalk2{-589.103f, 2719.101f, 323.232f};
constexpr Point kDogHome{-561.807f, 2688.073f, 319.578f};
constexpr Point kWolfHome{-637.462f, 2699.278f, 341.961f};
constexpr Point kHorseHome{-540.454f, 2700.656f, 319.298f};

constexpr uint32_t kSadieModel = 0x155E51DB;

enum class Who { Sadie, Dog, Wolf, Horse };
const char* NameOf(Who who);
uint32_t& HandleOf(Who who);  // in the camp's state
int32_t& StepOf(Who who);     // in the camp's state

// One action of a routine state, as the tables describe it.
struct Act {
  enum class Kind { Walk, Outfit, Place, Face, Ground, Wait, Scenario, Wander };
  Kind kind;
  Point point{};
  float heading = 0;
  uint32_t value = 0;  // outfit hash or wait length
  const char* scenario = nullptr;
};

enum class When { Always, Due, Arrived };

struct ExpectedState {
  Who who;
  int state;
  When when;
  uint32_t dueMs;  // for When::Due
  Point at;        // for When::Arrived
  std::vector<Act> acts;
  int next;
  bool resetsTimer;
};

// The cycle of one routine, state 0 first.
const std::vector<ExpectedState>& CycleOf(Who who);
// Every state of the four routines, Sadie's first, then the dog's, the wolf's, the horse's.
std::vector<ExpectedState> AllStates();

// --- Expected host calls ---
using Steps = std::vector<expect::Step>;
Steps WalkSteps(uint32_t ped, Point p);
Steps ScenarioSteps(uint32_t ped, const char* name);
Steps WanderSteps(uint32_t ped);
// ApplyOutfit on Sadie with an outfit that is already loaded; requestId is what the game
// handed out for the request.
Steps OutfitSteps(uint32_t sadie, uint32_t outfit, int32_t requestId);
// The arrival test: the ped's position as the game reports it, then its distance to target.
Steps ArrivalSteps(uint32_t ped, Point reported, Point target);
// The calls an ExpectedState's actions make; outfit request ids are taken from *ids in turn.
Steps ActionSteps(const ExpectedState& s, uint32_t ped, const std::vector<int32_t>& ids,
                  size_t* nextId);
// What a tick does before the routine stage once the camp stands: the map layers (their words
// are another test's business) and the existence gate on Sadie.
Steps TickHead(uint32_t sadie);
// The first call of the interaction stage: the routine stage has ended.
expect::Step InteractionStart();

// A camp whose set-up tick has run to its end; the script waits in its frame loop.
class RoutineTest : public SimTest {
 protected:
  void SetUp() override;

  uint32_t Ped(Who who) { return HandleOf(who); }
  // Puts every routine's index out of range, so only the routines a test sets up act.
  void ParkAllRoutines();
  // The clock reading the next tick takes as tickNow.
  uint32_t NextTickNow() { return static_cast<uint32_t>(Sim().NowMs()); }
  // Makes the timer read `ms` elapsed at the next tick.
  void SetElapsed(uint32_t ms) { Camp().lastStepTick = NextTickNow() - ms; }
  // Puts the ped exactly on p, standing still.
  void PlaceAt(Who who, Point p);
  // Brings the condition of state s about at the next tick: a due state gets exactly its
  // threshold, an arrival state its ped on the point; Always and arrival states get a timer
  // that has just been reset, which they must not care about.
  void MakeConditionHold(const ExpectedState& s);
  // Runs frames until one whole tick has run (waits inside it included); returns the index of
  // its first event.
  size_t RunTick();
  // The outfit request ids the game handed out since `since` requests had been made.
  std::vector<int32_t> OutfitIdsSince(size_t since);
  // Every non-zero wait among events [from, to) held the script for its length: the next
  // event comes at least that many ms later, and less than one frame after that.
  ::testing::AssertionResult WaitsLastTheirLength(size_t from, size_t to);
};

// The same camp with the clock started elsewhere, to place the roll-over of its low 32 bits.
struct ClockStart {
  const char* name;
  uint64_t startMs;
};
constexpr uint64_t kRollOver = uint64_t{1} << 32;

class ClockedRoutineTest : public RoutineTest, public ::testing::WithParamInterface<ClockStart> {
 protected:
  sim::SimOptions Options() const override;
  bool StartsNearRollOver() const { return GetParam().startMs > kRollOver / 2; }
};
std::string ClockName(const ::testing::TestParamInfo<ClockStart>& info);

// Readable parameters in gtest's messages.
inline void PrintTo(const ClockStart& c, std::ostream* os) { *os << c.name; }
inline void PrintTo(const ExpectedState& s, std::ostream* os) {
  *os << NameOf(s.who) << " state " << s.state;
}

// Low 32 bits of a recorded event's clock reading: what the plugin would store.
inline uint32_t Tick32(const sim::Event& e) { return static_cast<uint32_t>(e.timeMs); }

}  // namespace routine_test
