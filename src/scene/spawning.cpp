#include "scene/spawning.h"

#include "game/natives.h"
#include "runtime/platform.h"
#include "runtime/scene_wait.h"
#include "scene/scene_log.h"

namespace {
// A prop set that has not loaded after this many 50 ms waits is not coming.
constexpr int kPropsetPollLimit = 20;
constexpr uint32_t kPropsetPollMs = 50;
constexpr int32_t kRotationOrder = 2;

// Asks once per frame, the question first so a load already done costs no wait, until the game
// says it has loaded; false once kLoadGiveUpMs has passed on the plugin's clock without it.
template <typename Loaded>
bool PollUntilLoaded(Loaded loaded) {
  const uint32_t startMs = TickCount32();
  while (!loaded()) {
    // Modulo 2^32: the roll-over of the clock's low half changes nothing.
    if (TickCount32() - startMs >= kLoadGiveUpMs) return false;
    SceneWait(0);
  }
  return true;
}

// Requests a valid model and waits for it; on false nothing is left requested.
bool LoadModel(Hash model, ModelWait wait, MissingBecause* why) {
  if (!IsModelValid(model)) {
    *why = MissingBecause::kModelNotValid;
    return false;
  }
  RequestModel(model, 0);
  const bool loaded = wait == ModelWait::kAskOnce
                          ? HasModelLoaded(model)
                          : PollUntilLoaded([model] { return HasModelLoaded(model); });
  if (!loaded) {
    SetModelAsNoLongerNeeded(model);
    *why = MissingBecause::kModelNotLoaded;
    return false;
  }
  return true;
}

Entity CreateObjectOf(const ObjectDefinition& object) {
  return CreateObject(object.model, object.position.x, object.position.y, object.position.z);
}

void TurnAndGround(Entity handle, float yaw) {
  SetEntityRotation(handle, 0.0f, 0.0f, yaw, kRotationOrder, 1);
  PlaceEntityOnGroundProperly(handle, 1);
}

}  // namespace

OutfitOutcome ApplyOutfit(Ped ped, Hash outfit) {
  const Hash model = GetEntityModel(ped);
  // A ped that is gone has no model, and an outfit of model 0 never loads.
  if (model == 0) return OutfitOutcome::kNoPed;
  const int32_t request = RequestMetaPedOutfit(model, outfit);
  if (!PollUntilLoaded([request] { return HasMetaPedOutfitLoaded(request); })) {
    ReleaseMetaPedOutfitRequest(request);
    return OutfitOutcome::kNotLoaded;
  }
  ApplyPedMetaPedOutfit(request, ped);
  ReleaseMetaPedOutfitRequest(request);
  return OutfitOutcome::kApplied;
}

Ped SpawnScenePed(Hash model, const Vector3& position, float heading, const char* relationship,
                  ModelWait wait, MissingBecause* why) {
  if (!LoadModel(model, wait, why)) return 0;
  Ped ped = CreatePed(model, position.x, position.y, position.z, heading);
  if (ped == 0) *why = MissingBecause::kNoPedMade;
  SetModelAsNoLongerNeeded(model);
  NativeC8A9481A(ped, 0);

  Hash sceneGroup = GetHashKey(relationship);
  SetPedRelationshipGroupHash(ped, sceneGroup);
  Hash playerGroup = GetPedRelationshipGroupHash(PlayerPedId());
  SetRelationshipBetweenGroups(sceneGroup, playerGroup);
  SetRelationshipBetweenGroups(playerGroup, sceneGroup);
  return ped;
}

Entity SpawnSceneObject(const ObjectDefinition& object, bool builtIn, ModelWait wait,
                        MissingBecause* why) {
  // The camp's five objects are the game's own and have always been created unasked.
  if (builtIn) {
    const Entity handle = CreateObjectOf(object);
    TurnAndGround(handle, object.yaw);
    return handle;
  }
  if (!LoadModel(object.model, wait, why)) return 0;
  const Entity handle = CreateObjectOf(object);
  SetModelAsNoLongerNeeded(object.model);
  if (handle == 0 || !DoesEntityExist(handle)) {
    *why = MissingBecause::kNoObjectMade;
    return 0;
  }
  TurnAndGround(handle, object.yaw);
  return handle;
}

bool SpawnPropset(const char* name, const Vector3& position, uint32_t* placed) {
  Hash propset = GetHashKey(name);
  RequestPropset(propset);
  for (int polls = 0; !HasPropsetLoaded(propset) && polls < kPropsetPollLimit; ++polls) {
    SceneWait(kPropsetPollMs);
  }
  if (!HasPropsetLoaded(propset)) return false;
  *placed = CreatePropset(propset, position.x, position.y, position.z);
  ReleasePropset(propset);
  return true;
}
