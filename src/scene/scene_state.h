#pragma once

// What one scene has made in the world and how far its day has gone. Zero at load; the game owns
// every ped, object and prompt, and only their handles live here. Every array follows the order
// of the matching table of the scene's definition.

#include <cstdint>

#include "game/types.h"
#include "scene/scene_definition.h"

// Whether a scene that gives [present] conditions is in the world, as the last reading of the
// world found (scene_presence.h). Not handed on at a reload: the reload's first reading finds
// it out again.
enum class ScenePresence : uint8_t {
  kNotRead,  // no reading since it began: it plays only if it stands already
  kAway,     // its conditions do not hold and nothing of it stands: no stage of it runs
  kThere,    // its conditions hold: it plays, and is built if it is not
  kLeaving,  // its conditions stopped holding: it plays on until the player cannot see it go
};

// The scene through the game's life cycle (see scene_life.h); not handed on at a reload.
struct SceneLife {
  // The script started where the scene was built; no gate since.
  bool startPending;
  bool awayWaitTold;  // the wait for the player to move away is in the log
  bool handedOn;      // this load of the library took the scene's part of the record
  // A model load of the set-up under way gave up: its later attempts ask without waiting.
  bool loadGivenUp;
  ScenePresence presence;
};

// What the log has already told of the scene, so a lasting condition is not told every tick.
struct SceneLog {
  uint32_t setupAttempts;  // of the set-up under way; 0 once it has succeeded
  uint32_t setupStartMs;
  uint32_t setupFailureToldMs;
  bool setupFailureTold;
  bool heartGoneTold;
  Entity deadTargetTold;
  uint16_t objectsMissingTold;  // one bit per object of the definition
};
static_assert(kMaxObjects <= 16, "objectsMissingTold has a bit for each object");

struct SceneState {
  Ped characters[kMaxCharacters];
  // Kept so that a retried set-up creates only the objects the game refused or has lost since,
  // and never a second of one that stands.
  Entity objects[kMaxObjects];
  Prompt prompts[kMaxPrompts];
  int32_t steps[kMaxCharacters];  // the current state of each routine
  // Low 32 bits of the clock when the set-up or the last routine step finished; shared by all
  // the scene's routines.
  uint32_t lastStepTick;
  uint8_t setupDone;
  uint8_t propsetsPlaced[kMaxPropsets];
  // Whether the heart character existed at the last gate, the check of it in a tick after the
  // set-up. A start that finds a rebuilt world tells in the log whether she stood until the
  // start or had gone before it.
  uint8_t heartAtLastGate;
  // The scene is being built again, after a loaded save or a heart gone: a kept handle may by now
  // name another entity, as the game hands numbers out again, so the set-up trusts it only where
  // the entity is of the model the scene made there.
  uint8_t rebuilding;
  // The game's handle of each prop set placed, so that a scene that leaves takes its prop sets
  // with it; 0 where none stands of the plugin's making.
  uint32_t propsets[kMaxPropsets];

  // Neither is handed on at a reload.
  SceneLife life;
  SceneLog log;
};
