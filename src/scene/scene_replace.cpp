#include "scene/scene_replace.h"

#include "runtime/log.h"
#include "scene/made_entity.h"
#include "scene/scene_retire.h"

namespace {

constexpr char kReplaced[] =
    "scene \"%s\" replaced by its saved file: %d characters, %d objects and %d prop sets kept, "
    "%d routines go on; %d characters, %d objects, %d prop sets and %d prompts deleted";

constexpr int kNotKept = -1;
// The largest table matched: the marks of what is taken have room for every kind.
constexpr int kMostMatched = kMaxObjects;
static_assert(kMaxCharacters <= kMostMatched && kMaxPropsets <= kMostMatched);

// For each entry of the new version, the index of the old entry of the same print that still
// stands as made and is kept for it; kNotKept where none is. An old entry is kept once at most.
template <typename Stands>
void MatchByPrint(const uint32_t* oldPrints, const uint32_t* nextPrints, int nextCount,
                  int capacity, Stands stands, int* keptFrom) {
  bool taken[kMostMatched] = {};
  for (int i = 0; i < nextCount; ++i) {
    keptFrom[i] = kNotKept;
    for (int j = 0; j < capacity; ++j) {
      if (taken[j] || oldPrints[j] == 0 || oldPrints[j] != nextPrints[i] || !stands(j)) continue;
      taken[j] = true;
      keptFrom[i] = j;
      break;
    }
  }
}

bool IsKept(const int* keptFrom, int count, int old) {
  for (int i = 0; i < count; ++i) {
    if (keptFrom[i] == old) return true;
  }
  return false;
}

int CountKept(const int* keptFrom, int count) {
  int kept = 0;
  for (int i = 0; i < count; ++i) kept += keptFrom[i] != kNotKept ? 1 : 0;
  return kept;
}

// Moves each kept handle to its new index and deletes each old one not kept; the number deleted.
int KeepOrDelete(const Entity* oldHandles, const Hash* oldModels, int capacity, const int* keptFrom,
                 int nextCount, bool ped, Entity* nextHandles) {
  for (int i = 0; i < nextCount; ++i) {
    if (keptFrom[i] != kNotKept) nextHandles[i] = oldHandles[keptFrom[i]];
  }
  int deleted = 0;
  for (int j = 0; j < capacity; ++j) {
    if (IsKept(keptFrom, nextCount, j)) continue;
    deleted += DeleteIfAsMade(oldHandles[j], oldModels[j], ped) ? 1 : 0;
  }
  return deleted;
}

}  // namespace

Replaced ReplaceScene(const SceneIdentity& oldIdentity, const SceneState& old,
                      const SceneDefinition& scene, const SceneIdentity& nextIdentity,
                      SceneState& next) {
  Replaced replaced{};
  next = SceneState{};
  replaced.promptsDeleted = DeleteStoredPrompts(old);

  int characterFrom[kMaxCharacters];
  MatchByPrint(
      oldIdentity.characterPrints, nextIdentity.characterPrints, scene.characterCount,
      kMaxCharacters,
      [&](int j) { return StandsAsMade(old.characters[j], oldIdentity.characterModels[j]); },
      characterFrom);
  int objectFrom[kMaxObjects];
  MatchByPrint(
      oldIdentity.objectPrints, nextIdentity.objectPrints, scene.objectCount, kMaxObjects,
      [&](int j) { return StandsAsMade(old.objects[j], oldIdentity.objectModels[j]); }, objectFrom);
  // A prop set the game has no question about: kept when the old one was placed.
  int propsetFrom[kMaxPropsets];
  MatchByPrint(
      oldIdentity.propsetPrints, nextIdentity.propsetPrints, scene.propsetCount, kMaxPropsets,
      [&](int j) { return old.propsetsPlaced[j] != 0; }, propsetFrom);

  replaced.charactersKept = CountKept(characterFrom, scene.characterCount);
  replaced.objectsKept = CountKept(objectFrom, scene.objectCount);
  replaced.propsetsKept = CountKept(propsetFrom, scene.propsetCount);
  replaced.charactersDeleted =
      KeepOrDelete(old.characters, oldIdentity.characterModels, kMaxCharacters, characterFrom,
                   scene.characterCount, true, next.characters);
  replaced.objectsDeleted = KeepOrDelete(old.objects, oldIdentity.objectModels, kMaxObjects,
                                         objectFrom, scene.objectCount, false, next.objects);
  for (int i = 0; i < scene.propsetCount; ++i) {
    if (propsetFrom[i] == kNotKept) continue;
    next.propsets[i] = old.propsets[propsetFrom[i]];
    next.propsetsPlaced[i] = 1;
  }
  // A prop set of the old version goes only where the world is the one it was placed in, which
  // a character or object of the scene standing shows, as at a retirement.
  const bool worldAsPlaced = replaced.charactersKept + replaced.objectsKept > 0 ||
                             replaced.charactersDeleted + replaced.objectsDeleted > 0;
  for (int j = 0; j < kMaxPropsets && worldAsPlaced; ++j) {
    if (old.propsets[j] == 0 || IsKept(propsetFrom, scene.propsetCount, j)) continue;
    DeletePlacedPropset(old.propsets[j]);
    ++replaced.propsetsDeleted;
  }

  // A routine goes on at its state when it is the same routine of a character kept.
  for (int r = 0; r < scene.routineCount; ++r) {
    const int character = scene.routines[r].character;
    if (characterFrom[character] == kNotKept) continue;
    for (int j = 0; j < kMaxCharacters; ++j) {
      if (oldIdentity.routinePrints[j] == 0 ||
          oldIdentity.routinePrints[j] != nextIdentity.routinePrints[r]) {
        continue;
      }
      next.steps[r] = old.steps[j];
      ++replaced.routinesGoingOn;
      break;
    }
  }
  next.lastStepTick = old.lastStepTick;

  const bool allKept =
      replaced.charactersKept == scene.characterCount && replaced.objectsKept == scene.objectCount;
  const bool setupStands =
      old.setupDone != 0 && allKept && oldIdentity.setupPrint == nextIdentity.setupPrint;
  next.setupDone = setupStands ? 1 : 0;
  next.heartAtLastGate = setupStands ? old.heartAtLastGate : 0;
  // The set-up that runs again trusts a kept handle only where it names the model made there.
  next.rebuilding = setupStands ? 0 : 1;
  next.life.handedOn = old.life.handedOn;

  LogLine(kReplaced, nextIdentity.key, replaced.charactersKept, replaced.objectsKept,
          replaced.propsetsKept, replaced.routinesGoingOn, replaced.charactersDeleted,
          replaced.objectsDeleted, replaced.propsetsDeleted, replaced.promptsDeleted);
  return replaced;
}
