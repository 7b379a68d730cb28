#pragma once

// A scene through the game's life cycle. When a save is loaded the host starts the script
// again, the library and the scenes' state kept, in a world rebuilt from the save that holds
// nothing scripts made: the scene is marked as built, yet its heart character (the camp's Sadie)
// is gone, and the set-up would never run again. The first gate after each start of the script
// tells the two apart: the heart gone then, and nothing else the scene made standing with its
// model, means the world was rebuilt, and the scene is built again, creating only what is
// missing. A heart character who goes during play, or was gone at a start that found the rest
// of the scene standing (a reload, a restart in a running world), is left gone unless the
// scene, through RebuildWhenGone, is to come back where nobody can see it happen. What each
// situation leads to is one table in scene_life.cpp.

#include "scene/scene_definition.h"
#include "scene/scene_state.h"

// Whoever is this far from the heart character's spawn point cannot see the scene being built
// again: the camp spans some 100 m from the wolf's rock to the walk's far points, and 150 m
// from its heart keeps the player well outside it.
constexpr float kRebuildAwayDistance = 150.0f;

// At each start of the script, once the scene's state holds what this start continues.
void NoteScriptStart(SceneState& state);

// The gate, asked in every tick after the set-up: whether the heart character exists. In the
// first tick after a start of the script it also asks whether the entity is still of the
// heart's model.
bool AskHeartGate(const SceneDefinition& scene, const SceneState& state);

// The gate's answer in a tick after the set-up: whether the heart character exists. Decides
// whether the scene is to be built again from the next tick on, with no call to the game but
// those RebuildWhenGone needs and, at the first gate after a start with the heart gone, whether
// the rest of the scene stands.
void FollowHeartGate(const SceneDefinition& scene, SceneState& state, bool heartExists);
