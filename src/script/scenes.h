#pragma once

// The plugin's one global record: every scene it plays, each its definitions and its own state,
// in the order their stages run in a tick. Zero at load; the definitions are filled at each start
// of the script, the state lives as long as the library (and is handed on at a reload).

#include <cstdint>

#include "runtime/process_record.h"
#include "scene/scene_state.h"
#include "scene_file/scene_file.h"

struct Scene {
  SceneFile file;  // the definition, the talk and the texts they point into, as read
  SceneState state;
  // The settings leave it on: a scene turned off keeps its slot and its part of the record but
  // asks nothing of the game.
  bool playing;
};

struct Scenes {
  Scene slots[kMaxScenes];
  int32_t count;
  bool recordTaken;   // this load of the library has looked for the scenes of the last one
  RecordOwner owner;  // this copy of the plugin in this process, once the record was looked for
};

// The built-in camp is always the first scene.
constexpr int32_t kCampSlot = 0;

extern Scenes gScenes;
