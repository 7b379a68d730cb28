/*
 * Runs a scene's stages in a fixed order over its one SceneState: PlaySceneFrame does it for one
 * scene, SceneTick for each scene that is playing and there.
 */
#include "script/scene_tick.h"

#include "game/natives.h"
#include "scene/routine.h"
#include "scene/scene_life.h"
#include "scene/scene_setup.h"
#include "script/scene_presence_follow.h"
#include "script/scenes.h"
#include "talk/interaction.h"

void PlaySceneFrame(Scene& scene) {
  const SceneDefinition& definition = scene.file.scene;
  SceneState& state = scene.state;
  KeepMapLayers(definition);
  if (!state.setupDone) AttemptSetup(definition, state);
  // Tested again rather than in an else, so a set-up completed just above goes on to the heart
  // gate in this same frame.
  if (state.setupDone) {
    const bool heartExists = AskHeartGate(definition, state);
    FollowHeartGate(definition, state, heartExists);
    if (heartExists) {
      PlacePropsetsOnce(definition, state);
      RunRoutineStage(definition, state);
    }
  }
  RunInteractionStage(definition, scene.file.talk, state);
}

void SceneTick() {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (gScenes.slots[i].playing && SceneIsThere(gScenes.slots[i]))
      PlaySceneFrame(gScenes.slots[i]);
  }
}
