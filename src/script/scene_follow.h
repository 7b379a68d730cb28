#pragma once

// The scenes folder followed while the game runs, from the script's loop in every frame: at most
// once a second a look at the folder (runtime/folder_look.h), and for each file settled since it
// was last taken, what becomes of its scene. A new file that reads starts its scene in a free
// slot; a changed file that reads replaces its scene, keeping what it did not change
// (scene/scene_replace.h); a removed file's scene is retired. A file that does not read changes
// nothing in the game: the scene it held plays on as it was, and its first error is shown on
// screen; so is the mended file playing again. The built-in camp is never touched, and the
// settings are not read again. With [Scenes] Watch = false nothing is followed.
//
// A frame with no look, and a look that finds nothing settled, call no native and allocate
// nothing; reading a changed file may allocate.

#include <cstdint>

// At each start of the script, once its scenes are read and settled: follows from the folder as
// that start found it.
void StartFollowingSceneFolder();

// Once a frame, before the scenes' tick.
void FollowSceneFolder(uint32_t nowMs);
