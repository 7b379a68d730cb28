// Sadie's day: a walk around the camp, then sweeping, reading, sleeping, writing, cleaning a
// table and coffee, changing outfit between activities.

#include "scene/camp_points.h"
#include "scene/routines.h"

namespace {

// Each target is used twice: one row walks her to it and the next row's ArrivedAt tests the same
// constant. Were the two to differ, she would stop short of the tested point and the routine would
// stay in that row.
constexpr Vector3 kFirstWalkTarget = Point(-462.384f, 2660.993f, 325.924f);
constexpr Vector3 kThirdWalkTarget = Point(-589.916f, 2718.919f, 323.300f);
constexpr Vector3 kFourthWalkTarget = Point(-547.733f, 2706.439f, 319.729f);
constexpr Vector3 kCoffeeSpot = Point(-563.531f, 2691.660f, 319.743f);

// The outfit is set afresh in each activity row, even when it repeats; row 8 is where she leaves
// the sleep outfit.
constexpr Hash kWorkOutfit = 0xAA4A7076;
constexpr Hash kSleepOutfit = 0x7B607286;
constexpr Hash kCampOutfit = 0x6D4F0040;

// The value after a row's actions is the index of the next row, so inserting a row means
// renumbering the links. Rows 1 to 4 move on by arrival and leave the timer alone; row 5 resets
// it, so row 6 is due 60000 ms later unless another routine resets the shared timer meanwhile. Row
// 7 has no PlaceAt: she sleeps where row 6 put her. Row 11's reset follows its own wait, so row 0
// adds a second minute.
constexpr RoutineState kSadieStates[] = {
    /* 0 */ {Due(60000), {WalkTo(kFirstWalkTarget)}, 1, Timer::Reset},
    /* 1 */ {ArrivedAt(kFirstWalkTarget), {WalkTo(kPointA)}, 2, Timer::Unchanged},
    /* 2 */ {ArrivedAt(kPointA), {WalkTo(kPointB)}, 3, Timer::Unchanged},
    /* 3 */ {ArrivedAt(kPointB), {WalkTo(kThirdWalkTarget)}, 4, Timer::Unchanged},
    /* 4 */ {ArrivedAt(kThirdWalkTarget), {WalkTo(kFourthWalkTarget)}, 5, Timer::Unchanged},
    /* 5 */
    {ArrivedAt(kFourthWalkTarget),
     {Outfit(kWorkOutfit), PlaceAt(Point(-557.010f, 2706.640f, 320.420f)), Ground(),
      TaskScenario("WORLD_HUMAN_BROOM_WORKING")},
     6,
     Timer::Reset},
    /* 6 */
    {Due(60000),
     {Outfit(kWorkOutfit), PlaceAt(Point(-550.445f, 2707.604f, 321.267f)), Face(158.267f),
      Wait(2000), TaskScenario("WORLD_HUMAN_SIT_GROUND_READING_JOURNAL")},
     7,
     Timer::Reset},
    /* 7 */
    {Due(60000),
     {Outfit(kSleepOutfit), TaskScenario("WORLD_HUMAN_SLEEP_GROUND_ARM")},
     8,
     Timer::Reset},
    /* 8 */
    {Due(60000),
     {Outfit(kWorkOutfit), PlaceAt(Point(-552.769f, 2703.449f, 320.418f)), Face(235.881f), Ground(),
      Wait(2000), TaskScenario("WORLD_HUMAN_WRITE_NOTEBOOK")},
     9,
     Timer::Reset},
    /* 9 */
    {Due(60000),
     {Outfit(kWorkOutfit), PlaceAt(Point(-554.551f, 2704.240f, 320.417f)), Face(63.868f), Ground(),
      TaskScenario("WORLD_HUMAN_CLEAN_TABLE")},
     10,
     Timer::Reset},
    /* 10 */
    {Due(60000),
     {Outfit(kCampOutfit), PlaceAt(Point(-547.216f, 2702.034f, 319.498f)), Face(54.374f), Ground(),
      Wait(2000), WalkTo(kCoffeeSpot)},
     11,
     Timer::Reset},
    /* 11: the minute's wait comes after the scenario has started and before the step moves on */
    {ArrivedAt(kCoffeeSpot),
     {Outfit(kCampOutfit), PlaceAt(kCoffeeSpot), Face(240.871f), Ground(),
      TaskScenario("WORLD_HUMAN_COFFEE_DRINK"), Wait(60000)},
     0,
     Timer::Reset},
};

}  // namespace

// A namespace-scope const is local to its file by default; the extern declaration in routines.h is
// what lets the stage link to this one.
const Routine kSadieRoutine = RoutineOf(&SceneState::sadie, &SceneState::sadieStep, kSadieStates);
