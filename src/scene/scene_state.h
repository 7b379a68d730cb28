#pragma once

#include <cstdint>

#include "game/types.h"

constexpr int kCampObjectCount = 5;

// The plugin's one global record. Zero at load; nothing resets it or frees it. The game owns
// every ped, object and prompt; only their handles live here.
struct SceneState {
  Ped sadie;
  Ped dog;
  Ped horse;
  Ped wolf;
  // In the order of the set-up's object table. Kept so that a retried set-up creates only the
  // objects the game refused or has lost since, and never a second of one that stands.
  Entity campObjects[kCampObjectCount];

  Prompt promptLongTime;
  Prompt promptChat;
  Prompt promptFlirt;
  Prompt promptGoodbye;
  Prompt promptEmpathy;
  Prompt promptGreet;
  Prompt promptSeduce;

  uint8_t sceneSpawned;
  uint8_t firePropsetSpawned;
  uint8_t hangPropsetSpawned;

  int32_t sadieStep;
  int32_t dogStep;
  int32_t wolfStep;
  int32_t horseStep;

  // Low 32 bits of the clock when the set-up or the last routine step finished; shared by all
  // four routines.
  uint32_t lastStepTick;
};

extern SceneState gScene;
