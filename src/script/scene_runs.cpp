#include "script/scene_runs.h"

#include "runtime/scene_context.h"
#include "runtime/scene_wait.h"
#include "script/scene_tick.h"
#include "script/scenes.h"

static_assert(kMaxScenes <= kMaxSceneContexts, "every scene needs a context of its own");

namespace {

struct SceneRuns {
  bool prepared;  // the contexts exist: scenes can run apart
  // Between the start and the end of a frame of its own: a restart must abandon its stack.
  bool midFrame[kMaxSceneContexts];
  bool restartDue[kMaxSceneContexts];
};

SceneRuns gRuns;

// A scene's context: its frames, one after another, each ended by a wait for the next frame.
[[noreturn]] void PlaySceneRun(int32_t slot) {
  for (;;) {
    gRuns.midFrame[slot] = true;
    PlaySceneFrame(gScenes.slots[slot]);
    gRuns.midFrame[slot] = false;
    SceneWait(0);
  }
}

// Applied on the script's own context only, before the slot's turn, so a restart asked from
// inside a scene's context never begins afresh the stack it runs on.
void ApplyRestart(int32_t slot) {
  if (!gRuns.restartDue[slot]) return;
  gRuns.restartDue[slot] = false;
  if (gRuns.midFrame[slot]) RestartSceneContext(slot);
  gRuns.midFrame[slot] = false;
  EndSceneWait(slot);
}

// One scene alone, the camp or a modder's, has no other to hold: it keeps the script's context.
bool ScenesPlayBesideEachOther() {
  int32_t playing = 0;
  for (int32_t i = 0; i < gScenes.count; ++i) playing += gScenes.slots[i].playing ? 1 : 0;
  return playing > 1;
}

}  // namespace

bool StartSceneRuns() {
  gRuns.prepared = PrepareSceneContexts(&PlaySceneRun);
  // The script's last context is gone, and what every scene did on its own with it.
  for (int32_t i = 0; i < kMaxSceneContexts; ++i) {
    gRuns.restartDue[i] = true;
    ApplyRestart(i);
  }
  return gRuns.prepared;
}

bool ScenesPlayTogether() {
  if (!gRuns.prepared) return true;
  if (ScenesPlayBesideEachOther()) return false;
  // A run left in the middle of a frame goes on apart until that frame ends, unless it is
  // abandoned anyway.
  for (int32_t i = 0; i < kMaxSceneContexts; ++i) {
    if (gRuns.midFrame[i] && !gRuns.restartDue[i]) return false;
  }
  return true;
}

void PlaySceneRunsFrame() {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    ApplyRestart(i);
    if (gScenes.slots[i].playing && SceneWaitIsOver(i)) EnterSceneContext(i);
  }
}

void RestartSceneRun(int32_t slot) {
  if (slot >= 0 && slot < kMaxSceneContexts) gRuns.restartDue[slot] = true;
}
