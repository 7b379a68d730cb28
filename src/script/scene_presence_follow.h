#pragma once

// Scenes that come and go with the world, from the script's loop in every frame: at most once a
// second, and only while some playing scene has [present] conditions or a routine state by the
// hour, one reading of the world for every scene together (scene/world_reading.h). A scene whose
// conditions come to hold is built as at a start, its routines at state 0; one whose conditions
// stop holding plays on until the player is more than 100 m from everything it made, and then
// leaves by the retire path, as a removed file's scene does, keeping its place in the roster to
// come back. A frame without a reading calls no native and allocates nothing.
//
// A reload does not hand presence on: its first reading, in its first frame, finds it out again,
// and until then a scene plays only if it stands already.

#include <cstdint>

struct Scene;

// At each start of the script, once the roster is settled: the next frame reads the world.
void StartFollowingPresence();

// Once a frame, on the script's own context, before the scenes' tick.
void FollowPresence(uint32_t nowMs);

// Whether the scene's stages run this frame: always for a scene without conditions, otherwise
// while it is there, while it is leaving, and, before any reading, while it stands.
bool SceneIsThere(const Scene& scene);
