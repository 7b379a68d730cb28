#include "runtime/platform.h"
#include "scene/entity_distance.h"
#include "scene/routine.h"
#include "scene/scene_action.h"
#include "scene/scene_presence.h"
#include "scene/world_reading.h"

namespace {

constexpr float kArrivalDistance = 1.0f;

// The difference is taken modulo 2^32: the roll-over of the clock's low half changes nothing.
// The built-in camp tests the tick's one reading, so a reset later than tickNow within the same
// tick makes every later timed state due, which its day is written for. A modder's state waits
// its time from the last reset, never less: it reads the clock when it is tested, and no reset
// can be later than that reading.
bool IsDue(const SceneDefinition& scene, const SceneState& state, uint32_t tickNow,
           uint32_t dueMs) {
  const uint32_t now = scene.builtIn ? tickNow : TickCount32();
  return now - state.lastStepTick >= dueMs;
}

bool HasArrived(Ped ped, const Vector3& point) {
  return DistanceFrom(ped, point) <= kArrivalDistance;
}

bool ConditionHolds(const SceneDefinition& scene, const StateCondition& when,
                    const SceneState& state, Ped ped, uint32_t tickNow) {
  switch (when.kind) {
    case Condition::Always:
      return true;
    case Condition::Due:
      return IsDue(scene, state, tickNow, when.dueMs);
    case Condition::Arrived:
      return HasArrived(ped, when.point);
    case Condition::Hours: {
      // The hour of the once-a-second reading: a tick asks the game nothing for it.
      const WorldReading& world = LastWorldReading();
      return world.hourRead && HourInWindow(world.hour, when.fromHour, when.toHour);
    }
  }
  return false;
}

}  // namespace

void RunRoutine(const SceneDefinition& scene, SceneState& state, int32_t routine,
                uint32_t tickNow) {
  const RoutineDefinition& table = scene.routines[routine];
  int32_t& step = state.steps[routine];
  // An index outside the table selects no state; the routine then simply sits this tick out.
  if (step < 0 || step >= table.stateCount) return;
  const RoutineState& current = table.states[step];
  Ped ped = state.characters[table.character];
  if (!ConditionHolds(scene, current.when, state, ped, tickNow)) return;
  for (int32_t i = 0; i < current.actionCount; ++i) {
    PerformAction(scene, table.character, current.actions[i], ped);
  }
  step = current.next;
  // Read after the actions, waits included, so a step that waited leaves a reading later than
  // tickNow: in the built-in camp every timed state tested later in this tick is then due, as
  // intended.
  if (current.timer == Timer::Reset) state.lastStepTick = TickCount32();
}

void RunRoutineStage(const SceneDefinition& scene, SceneState& state) {
  // One reading for all the scene's routines: a reset later in the tick does not move it.
  const uint32_t tickNow = TickCount32();
  for (int32_t routine = 0; routine < scene.routineCount; ++routine) {
    RunRoutine(scene, state, routine, tickNow);
  }
}
