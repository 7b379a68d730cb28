#pragma once

#include <cstdint>

#include "game/types.h"

// The plugin's one global record. Zero at load; nothing resets it or frees it. The game owns
// every ped and prompt; only their handles live here.
struct SceneState {
  Ped sadie;
  Ped dog;
  Ped horse;
  Ped wolf;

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
  // The five camp objects are created by the first set-up attempt only; a failed attempt that
  // is retried must not leave another five behind each time.
  uint8_t campObjectsPlaced;

  int32_t sadieStep;
  int32_t dogStep;
  int32_t wolfStep;
  int32_t horseStep;

  // Low 32 bits of the clock when the set-up or the last routine step finished; shared by all
  // four routines.
  uint32_t lastStepTick;
};

extern SceneState gScene;
