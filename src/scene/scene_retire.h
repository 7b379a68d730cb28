#pragma once

// The one way a scene leaves the game: turned off, its file removed, renamed to another scene,
// changed, or (later) changed while the game runs. Everything it made and still holds goes:
// every prompt whose handle it stored, and each character and object whose handle still names
// the model it made there. A handle the game has since given to another entity (it hands
// numbers out again after a loaded save) names another model, and that stranger is left alone.
// Prop sets stay: the plugin keeps no handle of a prop set, so it cannot name one to delete; a
// loaded save clears them, and a scene built again where one stands places its own beside it
// only when its flag says it was never placed.
//
// Callable from a tick: no allocation, no wait, only the game's answers and its deletions.

#include "scene/scene_identity.h"
#include "scene/scene_state.h"

// What a retirement deleted, for the log.
struct Retired {
  int characters;
  int objects;
  int propsets;  // only where something else of the scene still stood
  int prompts;
};

// Deletes the character (ped) or object at handle when it still stands with the model the scene
// made there; true when it did.
bool DeleteIfAsMade(Entity handle, Hash model, bool ped);

// Deletes a prop set the scene placed (its handle not 0), as a retirement does.
void DeletePlacedPropset(uint32_t propset);

// Deletes every prompt of all kMaxPrompts the state stored that the game still holds valid,
// whatever the scene's definition now counts; the handles stay (validity is always asked).
int DeleteStoredPrompts(const SceneState& state);

// Deletes what the scene made, as above, logs one line naming the scene, why it leaves and what
// was deleted, and clears the identity and the state: the slot then holds no scene.
Retired RetireScene(SceneIdentity& identity, SceneState& state, const char* why);
