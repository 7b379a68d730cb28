#pragma once

// When a scene is in the world, by the [present] conditions of its file and the last reading of
// the world (world_reading.h): the game's hour in its window, the weather one of its types, the
// player within its distance of the heart's spawn place. A scene that gives no condition (the
// built-in camp) is always there and asks nothing. Nothing here calls the game but the one
// question of where each thing a leaving scene made stands.

#include "game/types.h"
#include "scene/scene_definition.h"
#include "scene/scene_identity.h"
#include "scene/scene_state.h"
#include "scene/world_reading.h"

// A scene that stands stays until the player is this much farther out than its distance, so a
// player riding along the edge never sees it come and go.
constexpr float kPresenceMarginMetres = 25.0f;
// A scene that is to leave waits until the player is farther than this from everything it
// made: nobody sees a character vanish at that distance.
constexpr float kLeaveUnseenMetres = 100.0f;

// Whether the hour (0 to 23) is in [from, to); from > to crosses midnight. An hour the game
// should never give (outside 0 to 23), and an empty window, hold nothing.
bool HourInWindow(int32_t hour, uint8_t from, uint8_t to);

// Whether every condition of the scene's [present] holds in the reading. standing: the scene
// stands in the world, so its distance has the margin.
bool PresenceHolds(const PresenceDefinition& present, const Vector3& heartPlace,
                   const WorldReading& reading, bool standing);

// What a reading must take for the scene: the hour for a window of its own or of a routine
// state, the weather for its types, the player's place for its distance or to see it leave.
void AddReadingNeeds(const SceneDefinition& scene, const SceneState& state, ReadingNeeds& needs);

// Whether the player may see something the scene made go: within kLeaveUnseenMetres of one of
// its characters or objects (where the game says it stands now) or of a prop set it placed. A
// place the game cannot give (NaN) counts as seen.
bool SeenFromPlayer(const SceneDefinition& scene, const SceneIdentity& identity,
                    const SceneState& state, const Vector3& player);
