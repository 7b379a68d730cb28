#include "runtime/platform.h"
#include "scene/entity_distance.h"
#include "scene/routine.h"
#include "scene/scene_action.h"

namespace {

constexpr float kArrivalDistance = 1.0f;

// The difference is taken modulo 2^32: the roll-over of the clock's low half changes nothing,
// and a reset later than tickNow within the same tick makes every later timed state due.
bool IsDue(const SceneState& state, uint32_t tickNow, uint32_t dueMs) {
  return tickNow - state.lastStepTick >= dueMs;
}

bool HasArrived(Ped ped, const Vector3& point) {
  return DistanceFrom(ped, point) <= kArrivalDistance;
}

bool ConditionHolds(const StateCondition& when, const SceneState& state, Ped ped,
                    uint32_t tickNow) {
  switch (when.kind) {
    case Condition::Always:
      return true;
    case Condition::Due:
      return IsDue(state, tickNow, when.dueMs);
    case Condition::Arrived:
      return HasArrived(ped, when.point);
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
  if (!ConditionHolds(current.when, state, ped, tickNow)) return;
  for (int32_t i = 0; i < current.actionCount; ++i) PerformAction(current.actions[i], ped);
  step = current.next;
  // Read after the actions, waits included, so a step that waited leaves a reading later than
  // tickNow: every timed state tested later in this tick is then due, as intended.
  if (current.timer == Timer::Reset) state.lastStepTick = TickCount32();
}

void RunRoutineStage(const SceneDefinition& scene, SceneState& state) {
  // One reading for all the scene's routines: a reset later in the tick does not move it.
  const uint32_t tickNow = TickCount32();
  for (int32_t routine = 0; routine < scene.routineCount; ++routine) {
    RunRoutine(scene, state, routine, tickNow);
  }
}
