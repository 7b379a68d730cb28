#pragma once

// The built-in camp's state as the tests name it: its characters by who they are, their
// routines' steps, its prompts in the settings' order. The camp is the record's first scene; its
// characters stand in their spawn order and its routines run Sadie, the dog, the wolf, the horse.

#include <cstdint>
#include <cstring>

#include "script/scenes.h"
#include "settings/settings.h"

namespace camp {
enum Who : int { kSadie, kDog, kHorse, kWolf };
}  // namespace camp

inline SceneState& Camp() { return gScenes.slots[kCampSlot].state; }
inline Ped& CampCharacter(camp::Who who) { return Camp().characters[who]; }
inline int32_t& CampStep(camp::Who who) {
  constexpr int kRoutineOf[] = {0, 1, 3, 2};  // by spawn order: Sadie, dog, horse, wolf
  return Camp().steps[kRoutineOf[who]];
}
inline Prompt& CampPrompt(SettingsPrompt prompt) { return Camp().prompts[prompt]; }

// Any scene of the record by the name its file gives it; nullptr when the record has none.
inline Scene* SceneNamed(const char* name) {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (std::strcmp(gScenes.slots[i].file.scene.name, name) == 0) return &gScenes.slots[i];
  }
  return nullptr;
}
// Whether that scene's set-up has succeeded.
inline bool SceneStands(const char* name) {
  const Scene* scene = SceneNamed(name);
  return scene != nullptr && scene->state.setupDone != 0;
}
