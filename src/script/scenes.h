#pragma once

// The plugin's one global record, and the roster of scenes: every scene it plays, each its
// definitions, its identity and its own state, in the order their stages run in a tick, and
// after them every scene it knows but does not play this time (its file failed to read). Zero at
// load; the definitions are filled at each start of the script, the identity and the state live
// as long as the library (and are handed on at a reload). What a start does with each scene it
// knew is one table, in scene_roster.cpp.

#include <cstdint>

#include "runtime/process_record.h"
#include "scene/scene_identity.h"
#include "scene/scene_state.h"
#include "scene_file/scene_file.h"

struct Scene {
  SceneFile file;  // the definition, the talk and the texts they point into, as read
  SceneState state;
  // Who the state belongs to; empty while nothing is known of the scene (the camp turned off).
  SceneIdentity identity;
  // Read and left on by the settings, so its stages run in every tick. The camp turned off keeps
  // its slot but not playing; so does a scene whose file failed to read, kept with no definition.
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

// Whether any slot's scene is read and left on.
bool AnyScenePlays();
