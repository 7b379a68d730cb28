#pragma once

// What one scene has made in the world and how far its day has gone. Zero at load; the game owns
// every ped, object and prompt, and only their handles live here. Every array follows the order
// of the matching table of the scene's definition.

#include <cstdint>

#include "game/types.h"
#include "scene/scene_definition.h"

// The scene through the game's life cycle (see camp_life.h); not handed on at a reload.
struct SceneLife {
  bool startPending;  // the script started with the scene built; the next gate has not answered
  bool awayWaitTold;  // the wait for the player to move away is in the log
};

// What the log has already told of the scene, so a lasting condition is not told every tick.
struct SceneLog {
  uint32_t setupAttempts;  // of the set-up under way; 0 once it has succeeded
  uint32_t setupStartMs;
  uint32_t setupFailureToldMs;
  bool setupFailureTold;
  bool heartGoneTold;
  Entity deadTargetTold;
};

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

  SceneLife life;
  SceneLog log;
};
