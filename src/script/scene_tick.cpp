#include "script/scene_tick.h"

#include "game/natives.h"
#include "scene/camp_life.h"
#include "scene/camp_setup.h"
#include "scene/routines.h"
#include "scene/scene_state.h"
#include "talk/interaction.h"

void SceneTick() {
  KeepMapLayers();
  if (!gScene.sceneSpawned) AttemptCampSetup();
  if (gScene.sceneSpawned) {
    const bool sadieExists = AskSadieGate();
    FollowSadieGate(sadieExists);
    if (sadieExists) {
      PlacePropsetsOnce();
      RunRoutineStage();
    }
  }
  RunInteractionStage();
}
