/*
 * Builds the lists of game calls and waits that the camp tests expect from the script, and holds
 * the character and object tables they draw on. Nothing here runs the script: each builder returns
 * a Steps value, callers join these with + in the order of a tick, and expect::Matches compares
 * the result with the recording. Handles and request ids come from the caller, since the simulated
 * world issues them during the run.
 */
#include "scene/camp_steps.h"

#include "sim/joaat.h"
#include "sim/world.h"

namespace camp_test {

using expect::Call;
using expect::F;
using expect::I;
using expect::Text;
using expect::Wait;

// Rows stand in spawn order and are indexed by kSadie, kDog, kHorse and kWolf, so reordering them
// changes the expected order of spawns.
const Character kCharacters[4] = {
    {0x155E51DB, {-559.336f, 2708.969f, 320.090f}, 57.439f},
    {0x62F7C1B3, {-561.807f, 2688.073f, 319.578f}, 19.772f},
    {0xDDAE9AEA, {-540.454f, 2700.656f, 319.298f}, 142.663f},
    {0xBBD91DDA, {-637.462f, 2699.278f, 341.961f}, 230.117f},
};

// The first two rows share a model and differ only in position. Tests compare position and yaw
// with exact float equality, so the literals must equal the script's.
const CampObject kObjects[5] = {
    {0x4D49B02E, {-550.842f, 2706.498f, 322.447f}, 0.0f},
    {0x4D49B02E, {-550.430f, 2708.624f, 316.927f}, 0.0f},
    {0xCD805356, {-553.737f, 2710.140f, 319.456f}, -32.0f},
    {0x4F93FEB8, {-551.129f, 2707.749f, 322.447f}, -32.0f},
    {0x00B19AC5, {-559.010f, 2706.401f, 319.418f}, 56.75f},
};

// The first request doubles as the mark by which tests find the start of a tick, so it has to stay
// in front.
Steps MapLayerSteps() {
  return {
      Call("RequestImap", {0xEBD216BD}), Call("RequestImap", {0x9E6F346F}),
      Call("RequestImap", {0xD3EEA4B6}), Call("RequestImap", {0x37541D54}),
      Call("RemoveImap", {0xECBD7ABF}),  Call("RemoveImap", {0x78E9D3FC}),
      Call("RemoveImap", {0x44B4F9BD}),
  };
}

// falsePolls counts the "not loaded" answers, each followed by a zero wait: 2 gives ask, wait,
// ask, wait, ask, then the creation.
Steps SpawnSteps(const Character& c, uint32_t ped, uint32_t playerPed, int falsePolls) {
  const uint32_t campGroup = sim::Joaat("REL_GANG_DUTCHS");
  const uint32_t playerGroup = sim::World::kPlayerGroup;
  Steps steps = {Call("IsModelValid", {c.model}), Call("RequestModel", {c.model, 0})};
  for (int k = 0; k < falsePolls; ++k) {
    steps.push_back(Call("HasModelLoaded", {c.model}));
    steps.push_back(Wait(0));
  }
  return steps + Steps{
                     Call("HasModelLoaded", {c.model}),
                     Call("CreatePed", {c.model, F(c.position.x), F(c.position.y), F(c.position.z),
                                        F(c.heading), 0, 0, 0, 0}),
                     Call("SetModelAsNoLongerNeeded", {c.model}),
                     Call("NativeC8A9481A", {ped, 0}),
                     Call("GetHashKey", {Text("REL_GANG_DUTCHS")}),
                     Call("SetPedRelationshipGroupHash", {ped, campGroup}),
                     Call("PlayerPedId"),
                     Call("GetPedRelationshipGroupHash", {playerPed}),
                     Call("SetRelationshipBetweenGroups", {1, campGroup, playerGroup}),
                     Call("SetRelationshipBetweenGroups", {1, playerGroup, campGroup}),
                 };
}

// An invalid model ends the attempt at this question, with no request or creation after it.
Steps InvalidModelSteps(uint32_t model) { return {Call("IsModelValid", {model})}; }

Steps OutfitSteps(uint32_t sadie, uint32_t sadieModel, uint32_t outfit, int32_t request,
                  int falsePolls) {
  Steps steps = {Call("GetEntityModel", {sadie}),
                 Call("RequestMetaPedOutfit", {sadieModel, outfit})};
  for (int k = 0; k < falsePolls; ++k) {
    steps.push_back(Call("HasMetaPedOutfitLoaded", {I(request)}));
    steps.push_back(Wait(0));
  }
  return steps + Steps{
                     Call("HasMetaPedOutfitLoaded", {I(request)}),
                     Call("ApplyPedMetaPedOutfit", {I(request), sadie, 1, 1}),
                     Call("ReleaseMetaPedOutfitRequest", {I(request)}),
                 };
}

Steps PropsetSteps(const char* name, Position at, int falsePolls) {
  const uint32_t hash = sim::Joaat(name);
  Steps steps = {Call("GetHashKey", {Text(name)}), Call("RequestPropset", {hash})};
  // The loop asks first and gives up after its twentieth wait; one more question decides.
  int waits = falsePolls == kNeverLoads || falsePolls > 20 ? 20 : falsePolls;
  for (int k = 0; k < waits; ++k) {
    steps.push_back(Call("HasPropsetLoaded", {hash}));
    steps.push_back(Wait(50));
  }
  steps.push_back(Call("HasPropsetLoaded", {hash}));
  // The question that decides, asked even when the loop ended on a loaded answer.
  steps.push_back(Call("HasPropsetLoaded", {hash}));
  // With 21 false answers, twenty fall in the loop, the 21st ends it and the 22nd question
  // succeeds; with 22 that last one fails too and no prop set is created.
  bool loadedAtLast = falsePolls != kNeverLoads && falsePolls <= 21;
  if (!loadedAtLast) return steps;
  return steps + Steps{
                     Call("CreatePropset",
                          {hash, F(at.x), F(at.y), F(at.z), 0, 0x42700000, 0x44960000, 0, 1}),
                     Call("ReleasePropset", {hash}),
                 };
}

Steps ScenarioSteps(uint32_t ped, const char* scenario) {
  return {
      Call("GetHashKey", {Text(scenario)}),
      Call("TaskStartScenarioInPlace", {ped, sim::Joaat(scenario), I(-1), 1, 1, 0, 1}),
  };
}

// Follows all four spawns, so NativeC8A9481A is expected a second time for the horse.
Steps HorseSteps(uint32_t horse) {
  return {
      Call("NativeAEB97D84", {horse, 1}),
      Call("NativeC8A9481A", {horse, 0}),
      Call("SetPedConfigFlag", {horse, 130, 0}),
      Call("PlaceEntityOnGroundProperly", {horse, 1}),
  };
}

Steps ObjectStep(size_t index, uint32_t handle) {
  const CampObject& o = kObjects[index];
  return {Call("CreateObject",
               {o.model, F(o.position.x), F(o.position.y), F(o.position.z), 1, 0, 1, 0, 0}),
          Call("SetEntityRotation", {handle, F(0.0f), F(0.0f), F(o.yaw), 2, 1}),
          Call("PlaceEntityOnGroundProperly", {handle, 1})};
}

// Handles are matched by position. After a refused creation the list closes up, so such a case
// needs ObjectStep with explicit indexes.
Steps ObjectSteps(const std::vector<uint32_t>& handles) {
  Steps steps;
  for (size_t k = 0; k < 5; ++k) steps = steps + ObjectStep(k, k < handles.size() ? handles[k] : 0);
  return steps;
}

Steps ObjectCheckSteps(const std::vector<uint32_t>& handles) {
  Steps steps;
  for (uint32_t handle : handles) steps.push_back(Call("DoesEntityExist", {handle}));
  return steps;
}

// The list ends at the targeting question because the answer is no; player is the player's index,
// not the ped handle.
Steps NoTargetSteps(uint32_t player) {
  return {Call("PlayerId"), Call("PlayerPedId"), Call("IsPlayerTargetingAnything", {player})};
}

}  // namespace camp_test
