// The animals' cycles: the dog sits, rests, rolls and runs a circuit; the wolf howls, rests,
// marks its territory, wanders off and comes back; the horse wanders, comes back and rests.

#include "scene/camp_points.h"
#include "scene/routines.h"

namespace {

constexpr Vector3 kDogFirstWalkTarget = Point(-544.532f, 2672.095f, 319.160f);
constexpr Vector3 kDogSecondWalkTarget = Point(-589.103f, 2719.101f, 323.232f);

constexpr RoutineState kDogStates[] = {
    /* 0 */ {Always(), {TaskScenario("WORLD_ANIMAL_DOG_SITTING")}, 1, Timer::Reset},
    /* 1 */ {Due(60000), {TaskScenario("WORLD_ANIMAL_DOG_RESTING")}, 2, Timer::Reset},
    /* 2 */ {Due(60000), {TaskScenario("WORLD_ANIMAL_DOG_ROLL_GROUND")}, 3, Timer::Reset},
    /* 3 */ {Due(30000), {WalkTo(kDogFirstWalkTarget)}, 4, Timer::Reset},
    /* 4 */ {ArrivedAt(kDogFirstWalkTarget), {WalkTo(kDogSecondWalkTarget)}, 5, Timer::Unchanged},
    /* 5 */ {ArrivedAt(kDogSecondWalkTarget), {WalkTo(kPointB)}, 6, Timer::Unchanged},
    /* 6 */ {ArrivedAt(kPointB), {WalkTo(kPointA)}, 7, Timer::Unchanged},
    /* 7 */ {ArrivedAt(kPointA), {WalkTo(kDogHome)}, 8, Timer::Unchanged},
    /* 8 */ {ArrivedAt(kDogHome), {}, 0, Timer::Reset},
};

constexpr RoutineState kWolfStates[] = {
    /* 0 */ {Always(), {Wait(2000), TaskScenario("WORLD_ANIMAL_WOLF_HOWLING")}, 1, Timer::Reset},
    /* 1 */ {Due(60000), {TaskScenario("WORLD_ANIMAL_WOLF_RESTING")}, 2, Timer::Reset},
    /* 2 */ {Due(60000), {TaskScenario("WORLD_ANIMAL_WOLF_HOWLING_SITTING")}, 3, Timer::Reset},
    /* 3 */ {Due(60000), {TaskScenario("WORLD_ANIMAL_WOLF_MARK_TERRITORY")}, 4, Timer::Reset},
    /* 4 */ {Due(30000), {Wander()}, 5, Timer::Reset},
    /* 5 */ {Due(160000), {WalkTo(kWolfHome)}, 6, Timer::Reset},
    /* 6 */ {ArrivedAt(kWolfHome), {}, 0, Timer::Reset},
};

// The horse is told to wander in two ticks running at the turn of its cycle: state 3, then
// state 0 at once.
constexpr RoutineState kHorseStates[] = {
    /* 0 */ {Always(), {Wander()}, 1, Timer::Reset},
    /* 1 */ {Due(60000), {WalkTo(kHorseHome)}, 2, Timer::Reset},
    /* 2 */
    {ArrivedAt(kHorseHome), {TaskScenario("WORLD_ANIMAL_HORSE_RESTING_DOMESTIC")}, 3, Timer::Reset},
    /* 3 */ {Due(120000), {Wander()}, 0, Timer::Reset},
};

}  // namespace

const Routine kDogRoutine = RoutineOf(&SceneState::dog, &SceneState::dogStep, kDogStates);
const Routine kWolfRoutine = RoutineOf(&SceneState::wolf, &SceneState::wolfStep, kWolfStates);
const Routine kHorseRoutine = RoutineOf(&SceneState::horse, &SceneState::horseStep, kHorseStates);
