#pragma once

// Which scene runs when, while scenes play beside each other (a modder's beside the camp or
// beside another modder's): each playing scene has a context of its own
// (runtime/scene_context.h) and plays its frame there, so a wait or a conversation of one scene
// pauses that scene alone. One frame of the script enters every playing scene whose wait is
// over, in the order of the record, and then the script waits on the host, from its own context
// only. A scene alone (the camp, by default) shares the script's context, as the camp always
// has, so its calls and waits are the host's own.

#include <cstdint>

// At each start of the script, on its own context, once the roster is settled: makes the
// contexts ready (their stacks are made at the first start and kept) and begins every slot's
// run afresh. False when the system gives no context: every scene then shares the script's.
bool StartSceneRuns();
// Whether this frame plays every scene on the script's own context (SceneTick): while at most
// one scene plays and no scene is in the middle of a frame of its own.
bool ScenesShareTheScriptsContext();
// One frame of every playing scene on its own context.
void PlaySceneRunsFrame();
// Abandons whatever the slot's scene was doing, in the middle of a wait too: its run begins
// afresh at its next turn, with its state as the record holds it. Safe for any slot at any time,
// a slot that never ran among them. Call it too for a slot whose scene begins or stops playing
// between two starts: a scene begun beside the camp alone makes the scenes run apart from the
// next frame on.
void RestartSceneRun(int32_t slot);
