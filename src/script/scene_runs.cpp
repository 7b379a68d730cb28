#include "script/scene_runs.h"

#include "runtime/log.h"
#include "runtime/scene_context.h"
#include "runtime/scene_wait.h"
#include "script/scene_presence_follow.h"
#include "script/scene_tick.h"
#include "script/scenes.h"

static_assert(kMaxScenes <= kMaxSceneContexts, "every scene needs a context of its own");

namespace {

struct SceneRuns {
  bool prepared;  // the contexts exist: scenes can run apart
  // Between the start and the end of a frame of its own: a restart must abandon its stack.
  bool midFrame[kMaxSceneContexts];
  bool restartDue[kMaxSceneContexts];
  // Asked in every tick of the camp alone, so kept rather than counted: how many runs are in
  // the middle of a frame, and whether more than one scene plays (as of the last start or
  // restart of a run, which is how the roster tells of a scene begun or ended).
  int32_t busy;
  bool beside;
};

SceneRuns gRuns;

// A scene's context: its frames, one after another, each ended by a wait for the next frame.
[[noreturn]] void PlaySceneRun(int32_t slot) {
  for (;;) {
    gRuns.midFrame[slot] = true;
    ++gRuns.busy;
    PlaySceneFrame(gScenes.slots[slot]);
    gRuns.midFrame[slot] = false;
    --gRuns.busy;
    SceneWait(0);
  }
}

// One scene alone, the camp or a modder's, has no other to hold: it keeps the script's context.
bool ScenesPlayBesideEachOther() {
  int32_t playing = 0;
  for (int32_t i = 0; i < gScenes.count; ++i) playing += gScenes.slots[i].playing ? 1 : 0;
  return playing > 1;
}

void CountRuns() {
  gRuns.busy = 0;
  for (bool busy : gRuns.midFrame) gRuns.busy += busy ? 1 : 0;
  gRuns.beside = ScenesPlayBesideEachOther();
}

// Applied on the script's own context only, before the slot's turn, so a restart asked from
// inside a scene's context never begins afresh the stack it runs on.
void ApplyRestart(int32_t slot) {
  if (!gRuns.restartDue[slot]) return;
  gRuns.restartDue[slot] = false;
  if (gRuns.midFrame[slot]) RestartSceneContext(slot);
  gRuns.midFrame[slot] = false;
  EndSceneWait(slot);
  CountRuns();
}

}  // namespace

bool StartSceneRuns() {
  gRuns.prepared = PrepareSceneContexts(&PlaySceneRun);
  if (!gRuns.prepared) {
    LogLine(
        "the system gave no stack for the scenes' own: they share the script's, and a wait of "
        "one holds them all");
  }
  // The script's last context is gone, and what every scene did on its own with it.
  for (int32_t i = 0; i < kMaxSceneContexts; ++i) {
    gRuns.restartDue[i] = true;
    ApplyRestart(i);
  }
  return gRuns.prepared;
}

bool ScenesShareTheScriptsContext() {
  // A run left in the middle of a frame goes on apart until that frame ends.
  return !gRuns.prepared || (gRuns.busy == 0 && !gRuns.beside);
}

void PlaySceneRunsFrame() {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    ApplyRestart(i);
    if (gScenes.slots[i].playing && SceneIsThere(gScenes.slots[i]) && SceneWaitIsOver(i))
      EnterSceneContext(i);
  }
  gRuns.beside = ScenesPlayBesideEachOther();
}

void RestartSceneRun(int32_t slot) {
  if (slot < 0 || slot >= kMaxSceneContexts) return;
  gRuns.restartDue[slot] = true;
  // From the script's own context the run is abandoned at once; from inside a scene's context
  // (its own slot among them) at the head of the next frame of runs.
  if (CurrentSceneContext() < 0) ApplyRestart(slot);
}
