#include "runtime/scene_wait.h"

#include "runtime/platform.h"
#include "runtime/scene_context.h"

namespace {

struct SceneWaitTime {
  uint32_t fromMs;
  uint32_t forMs;
};

SceneWaitTime gWaits[kMaxSceneContexts];

}  // namespace

void SceneWaitApart(uint32_t ms) {
  gWaits[CurrentSceneContext()] = {TickCount32(), ms};
  LeaveSceneContext();
}

bool SceneWaitIsOver(int32_t slot) {
  // Modulo 2^32: the roll-over of the clock's low half changes nothing.
  return TickCount32() - gWaits[slot].fromMs >= gWaits[slot].forMs;
}

void EndSceneWait(int32_t slot) { gWaits[slot] = {}; }
