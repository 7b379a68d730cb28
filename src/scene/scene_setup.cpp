#include "scene/scene_setup.h"

#include "game/natives.h"
#include "runtime/platform.h"
#include "scene/made_entity.h"
#include "scene/scene_action.h"
#include "scene/scene_log.h"
#include "scene/spawning.h"

namespace {

// Whether a kept handle still stands for what the scene made there. A handle of 0 was never
// created (or was refused), so the game is not asked about it: on the first attempt every
// handle is 0 and nothing is asked. The built-in camp's retried set-up asks only for existence,
// as it always has; its rebuild, and every set-up of a modder's scene, asks the model too.
bool StillInWorld(const SceneDefinition& scene, const SceneState& state, Entity handle,
                  Hash model) {
  if (scene.builtIn && state.rebuilding == 0) return handle != 0 && DoesEntityExist(handle);
  return StandsAsMade(handle, model);
}

// The built-in camp's models are the game's own and load: its set-up waits for them in every
// attempt, as it always has. A modder's hash may name a model that never loads.
ModelWait ModelWaitOf(const SceneDefinition& scene, const SceneState& state) {
  return !scene.builtIn && state.life.loadGivenUp ? ModelWait::kAskOnce : ModelWait::kUpToGiveUp;
}

void NoteLoadGivenUp(SceneState& state, MissingBecause why) {
  if (why == MissingBecause::kModelNotLoaded) state.life.loadGivenUp = true;
}

// Why each character the attempt spawned and did not get is missing; kGone for the others.
struct AttemptOutcome {
  MissingBecause why[kMaxCharacters];
};

// Spawns each character that is not in the world: on the first attempt all of them, later only
// those whose earlier spawn failed or vanished, so a retried set-up does not pile up peds.
// Then each character spawned in this attempt gets its spawn steps, in the characters' order,
// once every spawn of the attempt is done; one the game did not make (handle 0) gets none.
AttemptOutcome SpawnMissingCharacters(const SceneDefinition& scene, SceneState& state) {
  AttemptOutcome outcome{};
  bool spawned[kMaxCharacters] = {};
  for (int32_t i = 0; i < scene.characterCount; ++i) {
    const CharacterDefinition& character = scene.characters[i];
    outcome.why[i] = MissingBecause::kGone;
    if (StillInWorld(scene, state, state.characters[i], character.model)) continue;
    state.characters[i] =
        SpawnScenePed(character.model, character.position, character.heading,
                      character.relationship, ModelWaitOf(scene, state), &outcome.why[i]);
    NoteLoadGivenUp(state, outcome.why[i]);
    spawned[i] = true;
  }
  for (int32_t i = 0; i < scene.characterCount; ++i) {
    if (!spawned[i] || state.characters[i] == 0) continue;
    const CharacterDefinition& character = scene.characters[i];
    for (int32_t step = 0; step < character.onSpawnCount; ++step) {
      PerformAction(scene, i, character.onSpawn[step], state.characters[i]);
    }
  }
  return outcome;
}

// Creates each object that is not in the world, as SpawnMissingCharacters does the characters.
// A modder's object that is missing afterwards is told in the log.
void PlaceMissingObjects(const SceneDefinition& scene, SceneState& state) {
  for (int32_t i = 0; i < scene.objectCount; ++i) {
    Entity& handle = state.objects[i];
    const ObjectDefinition& object = scene.objects[i];
    if (StillInWorld(scene, state, handle, object.model)) continue;
    MissingBecause why = MissingBecause::kGone;
    handle = SpawnSceneObject(object, scene.builtIn, ModelWaitOf(scene, state), &why);
    NoteLoadGivenUp(state, why);
    if (handle == 0 && !scene.builtIn) LogObjectMissing(scene, state.log, i, why);
  }
}

// The index of the first character the game says does not exist; -1 when all of them do.
int32_t FirstMissingCharacter(const SceneDefinition& scene, const SceneState& state) {
  for (int32_t i = 0; i < scene.characterCount; ++i) {
    if (!DoesEntityExist(state.characters[i])) return i;
  }
  return -1;
}

}  // namespace

void KeepMapLayers(const SceneDefinition& scene) {
  for (int32_t i = 0; i < scene.requestedLayerCount; ++i) RequestImap(scene.requestedLayers[i]);
  for (int32_t i = 0; i < scene.removedLayerCount; ++i) RemoveImap(scene.removedLayers[i]);
}

void AttemptSetup(const SceneDefinition& scene, SceneState& state) {
  NoteSetupAttempt(state.log);
  const AttemptOutcome outcome = SpawnMissingCharacters(scene, state);
  PlaceMissingObjects(scene, state);
  const int32_t missing = FirstMissingCharacter(scene, state);
  if (missing >= 0) {
    LogSetupFailure(scene, state.log, missing, state.characters[missing], outcome.why[missing]);
    return;
  }

  for (int32_t i = 0; i < scene.setupCount; ++i) {
    const SceneAction& step = scene.setup[i];
    // A step that acts on nobody (a wait) may name no character.
    const bool named = step.character >= 0 && step.character < scene.characterCount;
    PerformAction(scene, step.character, step, named ? state.characters[step.character] : 0);
  }

  state.setupDone = 1;
  state.rebuilding = 0;
  // A set-up that has to run again later may wait for its loads again.
  state.life.loadGivenUp = false;
  state.lastStepTick = TickCount32();
  LogSetupDone(scene, state.log);
}

void PlacePropsetsOnce(const SceneDefinition& scene, SceneState& state) {
  for (int32_t i = 0; i < scene.propsetCount; ++i) {
    if (state.propsetsPlaced[i]) continue;
    const PropsetDefinition& propset = scene.propsets[i];
    if (!SpawnPropset(propset.name, propset.position, &state.propsets[i])) {
      LogPropsetNotLoaded(scene, propset.name);
    }
    state.propsetsPlaced[i] = 1;
  }
}
