#include "scene/spawning.h"

#include "game/host.h"
#include "game/natives.h"
#include "scene/camp_log.h"

namespace {
// A prop set that has not loaded after this many 50 ms waits is not coming.
constexpr int kPropsetPollLimit = 20;
constexpr uint32_t kPropsetPollMs = 50;
}  // namespace

void ApplyOutfit(Ped ped, Hash outfit) {
  int32_t request = RequestMetaPedOutfit(GetEntityModel(ped), outfit);
  LoggedSpan wait = StartLoggedSpan();
  while (!HasMetaPedOutfitLoaded(request)) {
    WatchOutfitLoad(wait, ped, outfit);
    scriptWait(0);
  }
  ApplyPedMetaPedOutfit(request, ped);
  ReleaseMetaPedOutfitRequest(request);
}

Ped SpawnScenePed(Hash model, const Vector3& position, float heading, const char* relationship,
                  MissingBecause* why) {
  if (!IsModelValid(model)) {
    *why = MissingBecause::kModelNotValid;
    return 0;
  }
  RequestModel(model, 0);
  LoggedSpan wait = StartLoggedSpan();
  while (!HasModelLoaded(model)) {
    WatchModelLoad(wait, model);
    scriptWait(0);
  }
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

bool SpawnPropset(const char* name, const Vector3& position) {
  Hash propset = GetHashKey(name);
  RequestPropset(propset);
  for (int polls = 0; !HasPropsetLoaded(propset) && polls < kPropsetPollLimit; ++polls) {
    scriptWait(kPropsetPollMs);
  }
  if (!HasPropsetLoaded(propset)) return false;
  CreatePropset(propset, position.x, position.y, position.z);
  ReleasePropset(propset);
  return true;
}
