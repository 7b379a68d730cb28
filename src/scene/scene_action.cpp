/*
 * Turns one entry of a routine's table into game calls on a ped, the action's kind choosing which
 * of its fields are read. RunRoutine passes a state's actions here in order and moves the step on
 * after the last.
 */
#include "scene/scene_action.h"

#include "game/natives.h"
#include "runtime/scene_wait.h"
#include "scene/scene_log.h"
#include "scene/spawning.h"
#include "scene/task_scenario.h"

void PerformAction(const SceneDefinition& scene, int32_t character, const SceneAction& action,
                   Ped ped) {
  const Vector3& p = action.point;
  switch (action.kind) {
    case ActionKind::WalkTo:
      TaskMoveToCoord(ped, p.x, p.y, p.z);
      break;
    case ActionKind::Outfit:
      // Only kNotLoaded is logged; whatever the outcome, the state's next action still runs.
      if (ApplyOutfit(ped, action.outfit) == OutfitOutcome::kNotLoaded) {
        LogOutfitNotLoaded(scene, character, ped, action.outfit);
      }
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
      // Later actions of the state start after this returns, and a timer reset reads the clock
      // after them, so the wait is not counted towards the next dueMs.
      SceneWait(action.waitMs);
      break;
    case ActionKind::TaskScenario:
      StartTaskScenario(ped, action.text);
      break;
    case ActionKind::Wander:
      TaskWanderStandard(ped);
      break;
    case ActionKind::ConfigFlag:
      SetPedConfigFlag(ped, action.flag, action.value);
      break;
    case ActionKind::PromptName:
      SetPedPromptName(ped, action.text);
      break;
    case ActionKind::Wild:
      NativeAEB97D84(ped, action.value);
      break;
    case ActionKind::Variation:
      NativeC8A9481A(ped, action.value);
      break;
  }
}
