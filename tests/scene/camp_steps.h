#pragma once

// The camp's fixed data written out on its own (so a copying slip in the plugin's tables shows
// up as a difference), and the host traffic each spawning operation and each part of the
// set-up must produce, as expected steps.

#include <cstdint>
#include <vector>

#include "expected_calls.h"

namespace camp_test {

using Steps = std::vector<expect::Step>;

struct Position {
  float x, y, z;
};

struct Character {
  uint32_t model;
  Position position;
  float heading;
};

// Sadie, the dog, the horse, the wolf: spawn order.
extern const Character kCharacters[4];
enum CharacterIndex { kSadie = 0, kDog = 1, kHorse = 2, kWolf = 3 };

struct CampObject {
  uint32_t model;
  Position position;
  float yaw;
};
extern const CampObject kObjects[5];

constexpr uint32_t kSetupOutfit = 0x6D4F0040;
constexpr Position kPropsetPosition{-562.026f, 2690.778f, 319.661f};
constexpr const char* kFirePropset = "pg_ambient_camp_add_central_firebasin01";
constexpr const char* kHangPropset = "pg_ambient_camp_add_hangmix";

// A load that never completes, for the polls of the builders below.
constexpr int kNeverLoads = -1;

// The four layers requested and the three removed at the head of every tick.
Steps MapLayerSteps();

// SpawnScenePed of a valid model whose load answers false `falsePolls` times: one frame's wait
// between polls. playerPed is the ped PlayerPedId returns.
Steps SpawnSteps(const Character& c, uint32_t ped, uint32_t playerPed, int falsePolls = 0);
// SpawnScenePed of a model that is not valid: the one question, nothing else.
Steps InvalidModelSteps(uint32_t model);

// ApplyOutfit on Sadie, whose model is asked of the game first.
Steps OutfitSteps(uint32_t sadie, uint32_t sadieModel, uint32_t outfit, int32_t request,
                  int falsePolls = 0);

// SpawnPropset of a prop set that answers false `falsePolls` times (kNeverLoads: always).
Steps PropsetSteps(const char* name, Position at, int falsePolls);

Steps ScenarioSteps(uint32_t ped, const char* scenario);

// The horse's configuration after the spawns.
Steps HorseSteps(uint32_t horse);

// The creation of the index-th object of the table, given the handle the game gave it.
Steps ObjectStep(size_t index, uint32_t handle);
// The five objects, given the handles the game gave them.
Steps ObjectSteps(const std::vector<uint32_t>& handles);
// A retried attempt asking after objects that were made, by their handles.
Steps ObjectCheckSteps(const std::vector<uint32_t>& handles);

// The interaction stage when the player targets nothing.
Steps NoTargetSteps(uint32_t player);

}  // namespace camp_test
