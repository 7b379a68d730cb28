#include "scene/scene_retire.h"

#include "game/natives.h"
#include "runtime/log.h"
#include "scene/made_entity.h"

namespace {

// The first %s is the scene's key, the second why it leaves.
constexpr char kRetired[] =
    "scene \"%s\" retired (%s): %d characters, %d objects, %d prop sets and %d prompts deleted";

// Arguments of the game's deletion of a prop set whose meaning its record does not give; the
// stand-in's README lists them among the record's doubts.
constexpr bool kPropsetDeleteP1 = true;
constexpr bool kPropsetDeleteP2 = true;

// The game reads the handle through the pointer and zeroes it; the slot is the game's to write.
void DeleteMade(Entity handle, bool ped) {
  // Marked as the script's own first: the game may refuse to delete an entity it keeps for
  // another script or for its own population.
  SetEntityAsMissionEntity(handle, true, true);
  HandleSlot slot{handle, 0};
  if (ped) {
    DeletePed(&slot.handle);
  } else {
    DeleteObject(&slot.handle);
  }
}

int DeleteEachMade(const Entity* handles, const Hash* models, int count, bool ped) {
  int deleted = 0;
  for (int i = 0; i < count; ++i) deleted += DeleteIfAsMade(handles[i], models[i], ped) ? 1 : 0;
  return deleted;
}

// The game has no question whether a prop set still stands, and a loaded save takes every prop
// set away and may hand the numbers to others. So the prop sets go only where a character or
// object the scene made still stood: then the world is the one they were placed in.
int DeletePropsets(const SceneState& state, bool worldAsPlaced) {
  if (!worldAsPlaced) return 0;
  int deleted = 0;
  for (const uint32_t propset : state.propsets) {
    if (propset == 0) continue;
    DeletePlacedPropset(propset);
    ++deleted;
  }
  return deleted;
}

}  // namespace

bool DeleteIfAsMade(Entity handle, Hash model, bool ped) {
  if (!StandsAsMade(handle, model)) return false;
  DeleteMade(handle, ped);
  return true;
}

void DeletePlacedPropset(uint32_t propset) {
  DeletePropset(propset, kPropsetDeleteP1, kPropsetDeleteP2);
}

int DeleteStoredPrompts(const SceneState& state) {
  int deleted = 0;
  for (const Prompt prompt : state.prompts) {
    // A slot never used is 0, and the game is not asked about it.
    if (prompt == 0 || !PromptIsValid(prompt)) continue;
    PromptDelete(prompt);
    ++deleted;
  }
  return deleted;
}

Retired RetireScene(SceneIdentity& identity, SceneState& state, const char* why) {
  Retired retired{};
  retired.prompts = DeleteStoredPrompts(state);
  retired.characters =
      DeleteEachMade(state.characters, identity.characterModels, kMaxCharacters, true);
  retired.objects = DeleteEachMade(state.objects, identity.objectModels, kMaxObjects, false);
  retired.propsets = DeletePropsets(state, retired.characters + retired.objects > 0);
  LogLine(kRetired, identity.key, why, retired.characters, retired.objects, retired.propsets,
          retired.prompts);
  identity = SceneIdentity{};
  state = SceneState{};
  return retired;
}
