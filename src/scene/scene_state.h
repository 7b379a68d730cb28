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
  // Whether Sadie existed at the last gate, the check of her in a tick after the set-up. A start
  // of the script finds a rebuilt world only where she did and is gone now; where she was
  // already gone, the world the start finds is the one she vanished from.
  uint8_t sadieAtLastGate;
  // The camp is being built again, after a loaded save or a Sadie gone: a kept handle may by now
  // name another entity, as the game hands numbers out again, so the set-up trusts it only where
  // the entity is of the model it made there.
  uint8_t campRebuilt;

  int32_t sadieStep;
  int32_t dogStep;
  int32_t wolfStep;
  int32_t horseStep;

  // Low 32 bits of the clock when the set-up or the last routine step finished; shared by all
  // four routines.
  uint32_t lastStepTick;
};

extern SceneState gScene;
