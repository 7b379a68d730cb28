#pragma once

// The set-up stage of a scene: what it makes in the world and the steps that dress and start its
// characters, all read from the scene's definition.

#include "scene/scene_definition.h"
#include "scene/scene_state.h"

// Keeps the scene's map data layers requested and the conflicting ones removed; every tick.
void KeepMapLayers(const SceneDefinition& scene);

// One attempt to build the scene. Sets setupDone and the step timer once every character exists
// and the set-up steps have run.
void AttemptSetup(const SceneDefinition& scene, SceneState& state);

// Places each of the scene's prop sets once, until the scene's life says the world lost them.
void PlacePropsetsOnce(const SceneDefinition& scene, SceneState& state);
