#pragma once

// The one wait of every stage. A scene that shares the script's context with every other
// scene (the camp alone) waits on the host, and the whole script waits with it; a scene on a
// context of its own (scene_context.h) hands the script back instead, and only it waits: the
// script's scheduler enters it again once its time is out.

#include <cstdint>

#include "game/host.h"
#include "runtime/scene_context.h"

// From a scene's own context: hands the script back until ms have passed.
void SceneWaitApart(uint32_t ms);

// Waits at least until the next frame and until ms have passed.
inline void SceneWait(uint32_t ms) {
  if (CurrentSceneContext() < 0) {
    scriptWait(ms);
  } else {
    SceneWaitApart(ms);
  }
}
// Whether the stage running now plays on a context of its own, beside other scenes.
inline bool SceneRunsApart() { return CurrentSceneContext() >= 0; }

// For the scheduler, on the script's own context: whether the slot's last wait is over, and
// forgetting it, so the slot is due at once.
bool SceneWaitIsOver(int32_t slot);
void EndSceneWait(int32_t slot);
