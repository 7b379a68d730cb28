#pragma once

// A scene replaced by a new version of its file while the game runs. What the new version did
// not change stays as it stands: a character whose entry is the same keeps its handle, and its
// routine goes on at its state when the routine is the same too; objects and prop sets are kept
// on the same rule. Whatever changed or went is deleted, but only where the handle still names
// the model the scene made (as a retirement deletes), and the scene's prompts are deleted, to be
// made anew. What the new version adds is left for the set-up, which makes only what is
// missing. Entries are matched by their prints (scene_identity.h), not by their places in the
// file, so an entry added or taken out before another leaves the other standing.
//
// Callable from a tick: no allocation, no wait, only the game's answers and its deletions.

#include "scene/scene_definition.h"
#include "scene/scene_identity.h"
#include "scene/scene_state.h"

// What a replacement kept and deleted, for the log.
struct Replaced {
  int charactersKept;
  int objectsKept;
  int propsetsKept;
  int routinesGoingOn;
  int charactersDeleted;
  int objectsDeleted;
  int propsetsDeleted;
  int promptsDeleted;
};

// Builds into next the state of the scene defined by scene (whose identity is nextIdentity) from
// the old state built under oldIdentity, deleting what is not kept, and logs one line naming the
// scene and what went. The set-up runs again (for what is missing, and for its steps) unless
// every character and object was kept and the set-up's steps are the same.
Replaced ReplaceScene(const SceneIdentity& oldIdentity, const SceneState& old,
                      const SceneDefinition& scene, const SceneIdentity& nextIdentity,
                      SceneState& next);
