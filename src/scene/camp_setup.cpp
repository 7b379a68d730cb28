#include "scene/camp_setup.h"

#include <iterator>

#include "game/host.h"
#include "game/natives.h"
#include "runtime/platform.h"
#include "scene/camp_log.h"
#include "scene/camp_points.h"
#include "scene/scene_state.h"
#include "scene/spawning.h"
#include "scene/task_scenario.h"

namespace {

constexpr Hash kRequestedLayers[] = {0xEBD216BD, 0x9E6F346F, 0xD3EEA4B6, 0x37541D54};
constexpr Hash kRemovedLayers[] = {0xECBD7ABF, 0x78E9D3FC, 0x44B4F9BD};

struct CharacterSpawn {
  Ped SceneState::*field;
  const char* name;  // for the log
  Hash model;
  Vector3 position;
  float heading;
};

// Spawn order matters: the horse's configuration follows all four spawns.
constexpr CharacterSpawn kCharacters[] = {
    {&SceneState::sadie, "Sadie", kSadieModel, kSadieHome, 57.439f},
    {&SceneState::dog, "the dog", 0x62F7C1B3, kDogHome, 19.772f},
    {&SceneState::horse, "the horse", 0xDDAE9AEA, kHorseHome, 142.663f},
    {&SceneState::wolf, "the wolf", 0xBBD91DDA, kWolfHome, 230.117f},
};

struct CampObject {
  Hash model;
  Vector3 position;
  float yaw;
};

constexpr CampObject kObjects[] = {
    {0x4D49B02E, Point(-550.842f, 2706.498f, 322.447f), 0.0f},
    {0x4D49B02E, Point(-550.430f, 2708.624f, 316.927f), 0.0f},
    {0xCD805356, Point(-553.737f, 2710.140f, 319.456f), -32.0f},
    {0x4F93FEB8, Point(-551.129f, 2707.749f, 322.447f), -32.0f},
    {0x00B19AC5, Point(-559.010f, 2706.401f, 319.418f), 56.75f},
};
static_assert(std::size(kObjects) == kCampObjectCount, "one stored handle per camp object");

constexpr Hash kSetupOutfit = 0x6D4F0040;
constexpr int32_t kConfigFlag = 130;
constexpr int32_t kRotationOrder = 2;
constexpr uint32_t kSetupPauseMs = 2000;

constexpr Vector3 kPropsetPosition = Point(-562.026f, 2690.778f, 319.661f);

constexpr int kCharacterCount = static_cast<int>(std::size(kCharacters));

// Whether a kept handle still stands for what the camp made there. A handle of 0 was never
// created (or was refused), so the game is not asked about it: on the first attempt every
// handle is 0 and nothing is asked. While the camp is built again the game may have handed the
// number to another entity since (it does after rebuilding the world), so the entity must also
// be of the model the camp made; the first set-up and its retries ask only for existence.
bool StillInWorld(Entity handle, Hash model) {
  if (handle == 0 || !DoesEntityExist(handle)) return false;
  return gScene.campRebuilt == 0 || GetEntityModel(handle) == model;
}

// Why each character the attempt spawned and did not get is missing; kGone for the others.
struct AttemptOutcome {
  MissingBecause why[kCharacterCount];
  bool horseSpawned;
};

// Spawns each character that is not in the world: on the first attempt all four, later only
// those whose earlier spawn failed or vanished, so a retried set-up does not pile up peds.
AttemptOutcome SpawnMissingCharacters() {
  AttemptOutcome outcome{};
  for (int i = 0; i < kCharacterCount; ++i) {
    const CharacterSpawn& character = kCharacters[i];
    Ped& handle = gScene.*character.field;
    outcome.why[i] = MissingBecause::kGone;
    if (StillInWorld(handle, character.model)) continue;
    handle = SpawnScenePed(character.model, character.position, character.heading, &outcome.why[i]);
    if (character.field == &SceneState::horse) outcome.horseSpawned = true;
  }
  return outcome;
}

void ConfigureNewHorse() {
  Ped horse = gScene.horse;
  NativeAEB97D84(horse, 1);
  NativeC8A9481A(horse, 0);
  SetPedConfigFlag(horse, kConfigFlag, 0);
  PlaceEntityOnGroundProperly(horse, 1);
}

// Creates each camp object that is not in the world, as SpawnMissingCharacters does the
// characters.
void PlaceMissingCampObjects() {
  for (int i = 0; i < kCampObjectCount; ++i) {
    Entity& handle = gScene.campObjects[i];
    const CampObject& object = kObjects[i];
    if (StillInWorld(handle, object.model)) continue;
    handle = CreateObject(object.model, object.position.x, object.position.y, object.position.z);
    SetEntityRotation(handle, 0.0f, 0.0f, object.yaw, kRotationOrder, 1);
    PlaceEntityOnGroundProperly(handle, 1);
  }
}

// The index of the first character the game says does not exist; kCharacterCount when all four
// do.
int FirstMissingCharacter() {
  for (int i = 0; i < kCharacterCount; ++i) {
    if (!DoesEntityExist(gScene.*kCharacters[i].field)) return i;
  }
  return kCharacterCount;
}

}  // namespace

void KeepMapLayers() {
  for (Hash layer : kRequestedLayers) RequestImap(layer);
  for (Hash layer : kRemovedLayers) RemoveImap(layer);
}

void AttemptCampSetup() {
  NoteSetupAttempt();
  const AttemptOutcome outcome = SpawnMissingCharacters();
  if (outcome.horseSpawned) ConfigureNewHorse();
  PlaceMissingCampObjects();
  if (const int missing = FirstMissingCharacter(); missing < kCharacterCount) {
    const CharacterSpawn& character = kCharacters[missing];
    LogSetupFailure(character.name, gScene.*character.field, character.model, outcome.why[missing]);
    return;
  }

  SetPedConfigFlag(gScene.sadie, kConfigFlag, 0);
  SetPedConfigFlag(gScene.dog, kConfigFlag, 0);
  ApplyOutfit(gScene.sadie, kSetupOutfit);
  SetPedPromptName(gScene.sadie, "Sadie");
  SetPedPromptName(gScene.dog, "Jake");
  SetPedPromptName(gScene.horse, "Hera");

  scriptWait(kSetupPauseMs);
  StartTaskScenario(gScene.sadie, "CC_WORLD_HUMAN_CAMP_FIRE_STAND");
  scriptWait(kSetupPauseMs);
  PlaceEntityOnGroundProperly(gScene.dog, 1);
  StartTaskScenario(gScene.dog, "WORLD_ANIMAL_DOG_SITTING");
  scriptWait(kSetupPauseMs);
  PlaceEntityOnGroundProperly(gScene.wolf, 1);
  StartTaskScenario(gScene.wolf, "WORLD_ANIMAL_WOLF_HOWLING");

  gScene.sceneSpawned = 1;
  gScene.campRebuilt = 0;
  gScene.lastStepTick = TickCount32();
  LogSetupDone();
}

void PlacePropsetsOnce() {
  if (!gScene.firePropsetSpawned) {
    SpawnPropset("pg_ambient_camp_add_central_firebasin01", kPropsetPosition);
    gScene.firePropsetSpawned = 1;
  }
  if (!gScene.hangPropsetSpawned) {
    SpawnPropset("pg_ambient_camp_add_hangmix", kPropsetPosition);
    gScene.hangPropsetSpawned = 1;
  }
}
