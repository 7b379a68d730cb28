#include <windows.h>

#include "runtime/scene_context.h"

namespace {

// A fiber cannot be begun again: a slot whose fiber was left in the middle of a frame gets a
// new fiber at its next entry, and the old one is deleted then, from the script's fiber.
struct SceneContext {
  void* fiber;
  void* back;  // the script's fiber, at each entry
  bool begun;  // entered since it was made: what it holds would be lost by beginning afresh
  bool restart;
};

struct SceneContexts {
  SceneContext slots[kMaxSceneContexts];
  SceneBody body;
};

SceneContexts gContexts;

}  // namespace

int32_t gRunningSceneContext = -1;

namespace {

void CALLBACK Begin(void* parameter) {
  const auto slot = static_cast<int32_t>(reinterpret_cast<intptr_t>(parameter));
  // The body never returns (that would end the thread): a scene's frames go on until its fiber
  // is replaced.
  gContexts.body(slot);
}

// GetCurrentFiber reads the thread's information block at gs:0x20; GCC takes that address 0
// for an array of no elements and warns of a read out of its bounds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
void* ThisFiber() { return GetCurrentFiber(); }
#pragma GCC diagnostic pop

void* MakeFiber(int32_t slot) {
  return CreateFiberEx(0, kSceneStackBytes, FIBER_FLAG_FLOAT_SWITCH, &Begin,
                       reinterpret_cast<void*>(static_cast<intptr_t>(slot)));
}

}  // namespace

bool PrepareSceneContexts(SceneBody body) {
  gContexts.body = body;
  gRunningSceneContext = -1;
  // The host runs each script on a fiber of its own; a thread that is not one becomes one, so
  // that it can be switched back to.
  if (!IsThreadAFiber() && ConvertThreadToFiber(nullptr) == nullptr) return false;
  for (int32_t i = 0; i < kMaxSceneContexts; ++i) {
    SceneContext& context = gContexts.slots[i];
    if (context.fiber != nullptr) continue;
    context.fiber = MakeFiber(i);
    if (context.fiber == nullptr) return false;
    context.begun = false;
    context.restart = false;
  }
  return true;
}

void RestartSceneContext(int32_t slot) {
  if (slot < 0 || slot >= kMaxSceneContexts || gContexts.slots[slot].fiber == nullptr) return;
  SceneContext& context = gContexts.slots[slot];
  context.restart = context.begun;
}

void EnterSceneContext(int32_t slot) {
  SceneContext& context = gContexts.slots[slot];
  if (context.restart) {
    void* fresh = MakeFiber(slot);
    // Without a new fiber the old one goes on where it was rather than not at all.
    if (fresh != nullptr) {
      DeleteFiber(context.fiber);
      context.fiber = fresh;
      context.begun = false;
    }
    context.restart = false;
  }
  context.back = ThisFiber();
  context.begun = true;
  gRunningSceneContext = slot;
  SwitchToFiber(context.fiber);
  gRunningSceneContext = -1;
}

void LeaveSceneContext() { SwitchToFiber(gContexts.slots[gRunningSceneContext].back); }

void ReleaseSceneContexts() {
  for (SceneContext& context : gContexts.slots) {
    if (context.fiber != nullptr) DeleteFiber(context.fiber);
    context = SceneContext{};
  }
  gRunningSceneContext = -1;
}
