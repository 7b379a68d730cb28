#pragma once

// Execution contexts of the plugin's own, one per scene slot, for scenes that run apart: each
// has a stack of its own, so a scene that waits (a routine's wait, a model that loads, a line
// being spoken) leaves its frame there and hands the script back, and every other scene plays
// its frame meanwhile. Only the script's own context ever waits on the host. Linux: ucontext,
// announced to the address sanitizer; Windows: fibers (scene_context_linux.cpp,
// scene_context_windows.cpp).

#include <cstdint>

// As many contexts as the plugin plays scenes at most (the scene layer's kMaxScenes).
constexpr int32_t kMaxSceneContexts = 8;
// Stage code at its deepest used some 4 KiB in the stand-in's runs (a set-up that logs a failure
// through snprintf, a conversation within the interaction stage): room for a C runtime that
// formats on a deeper stack, and for stages to grow.
constexpr uint32_t kSceneStackBytes = 256u * 1024u;

// Where a context begins, with its slot.
using SceneBody = void (*)(int32_t slot);

// From the script's own context, at a start of the script: makes sure every slot has a context
// that begins at body. The stacks are made once for the library's life; a context that already
// exists is left as it is (restart it with RestartSceneContext). False when the operating system
// gives no context; the scenes then share the script's context.
bool PrepareSceneContexts(SceneBody body);
// The slot's context begins at its body afresh at its next entry, whatever it was doing: what
// it held on its stack is abandoned.
void RestartSceneContext(int32_t slot);
// From the script's own context: runs the slot's context until it leaves.
void EnterSceneContext(int32_t slot);
// From a scene's context: hands control back to the script's context; returns at the next
// entry.
void LeaveSceneContext();
// The slot whose context runs now; -1 on the script's own context. Asked at every wait and in
// every frame of a conversation, the camp alone's too, so read in place.
extern int32_t gRunningSceneContext;
inline int32_t CurrentSceneContext() { return gRunningSceneContext; }
// At an unload inside a running game, never from a context of a scene: gives the stacks back.
void ReleaseSceneContexts();
