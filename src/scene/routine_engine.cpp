#include "game/host.h"
#include "game/natives.h"
#include "runtime/platform.h"
#include "scene/entity_distance.h"
#include "scene/routine.h"
#include "scene/spawning.h"
#include "scene/task_scenario.h"

namespace {

constexpr float kArrivalDistance = 1.0f;

// The difference is taken modulo 2^32: the roll-over of the clock's low half changes nothing,
// and a reset later than tickNow within the same tick makes every later timed state due.
bool IsDue(uint32_t tickNow, uint32_t dueMs) { return tickNow - gScene.lastStepTick >= dueMs; }

bool HasArrived(Ped ped, const Vector3& point) {
  return DistanceFrom(ped, point) <= kArrivalDistance;
}

bool ConditionHolds(const StateCondition& when, Ped ped, uint32_t tickNow) {
  switch (when.kind) {
    case Condition::Always:
      return true;
    case Condition::Due:
      return IsDue(tickNow, when.dueMs);
    case Condition::Arrived:
      return HasArrived(ped, when.point);
  }
  return false;
}

void Perform(const RoutineAction& action, Ped ped) {
  const Vector3& p = action.point;
  switch (action.kind) {
    case ActionKind::WalkTo:
      TaskMoveToCoord(ped, p.x, p.y, p.z);
      break;
    case ActionKind::Outfit:
      ApplyOutfit(ped, action.outfit);
      break;
    case ActionKind::PlaceAt:
      SetEntityCoords(ped, p.x, p.y, p.z, 0, 0, 0, 1);
      break;
    case ActionKind::Face:
      SetEntityHeading(ped, action.heading);
      break;
    case ActionKind::Ground:
      PlaceEntityOnGroundProperly(ped, 1);
      break;
    case ActionKind::Wait:
      scriptWait(action.waitMs);
      break;
    case ActionKind::TaskScenario:
      StartTaskScenario(ped, action.scenario);
      break;
    case ActionKind::Wander:
      TaskWanderStandard(ped);
      break;
  }
}

}  // namespace

void RunRoutine(const Routine& routine, uint32_t tickNow) {
  int32_t& step = gScene.*routine.step;
  // An index outside the table selects no state; the routine then simply sits this tick out.
  if (step < 0 || step >= routine.stateCount) return;
  const RoutineState& state = routine.states[step];
  Ped ped = gScene.*routine.character;
  if (!ConditionHolds(state.when, ped, tickNow)) return;
  for (const RoutineAction& action : state.actions) Perform(action, ped);
  step = state.next;
  // Read after the actions, waits included, so a step that waited leaves a reading later than
  // tickNow: every timed state tested later in this tick is then due, as intended.
  if (state.timer == Timer::Reset) gScene.lastStepTick = TickCount32();
}
