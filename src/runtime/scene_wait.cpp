#include "runtime/scene_wait.h"

#include "game/host.h"
#include "runtime/platform.h"
#include "runtime/scene_context.h"

namespace {

struct SceneWaitTime {
  uint32_t fromMs;
  uint32_t forMs;
};

SceneWaitTime gWaits[kMaxSceneContexts];

}  // namespace

void SceneWait(uint32_t ms) {
  const int32_t slot = CurrentSceneContext();
  if (slot < 0) {
    scriptWait(ms);
    return;
  }
  gWaits[slot] = {TickCount32(), ms};
  LeaveSceneContext();
}

bool SceneRunsApart() { return CurrentSceneContext() >= 0; }

bool SceneWaitIsOver(int32_t slot) {
  // Modulo 2^32: the roll-over of the clock's low half changes nothing.
  return TickCount32() - gWaits[slot].fromMs >= gWaits[slot].forMs;
}

void EndSceneWait(int32_t slot) { gWaits[slot] = {}; }
