// The game's life cycle as the world sees it: the player's death and respawn, and a save being
// loaded, which rebuilds the world without anything scripts made.

#include "sim/world.h"

namespace sim {
namespace {

// Where the player stands at the start and after a respawn or a load: near the camp.
constexpr Vec3 kPlayerSpawn{-552.0f, 2700.0f, 320.0f};
constexpr float kPlayerSpawnHeading = 90.0f;

}  // namespace

void World::SpawnPlayer() {
  playerPed_ = AddPed(kPlayerModel, kPlayerSpawn, kPlayerSpawnHeading);
  Get(playerPed_).relationshipGroup = kPlayerGroup;
  playerDead_ = false;
}

void World::SetTarget(uint32_t entity) {
  if (!playerDead_) target_ = entity;
}

void World::KillPlayer(uint32_t respawnAfterMs) {
  Get(playerPed_).dead = true;
  Get(playerPed_).movement = Movement::None;
  target_ = 0;
  heldControl_ = 0;
  playerDead_ = true;
  respawnInMs_ = respawnAfterMs;
}

void World::AdvanceRespawn(uint32_t elapsedMs) {
  if (!playerDead_) return;
  if (respawnInMs_ > elapsedMs) {
    respawnInMs_ -= elapsedMs;
    return;
  }
  Get(playerPed_).exists = false;
  SpawnPlayer();
}

void World::LoadSave() {
  ++savesLoaded_;
  for (auto& [handle, e] : entities_) {
    e.exists = false;
    e.movement = Movement::None;
  }
  for (PropsetRecord& p : propsetsCreated_) p.removed = true;
  for (auto& [handle, p] : prompts_) p.valid = false;
  for (OutfitRequest& r : outfitRequests_) r.released = true;
  models_.clear();
  propsets_.clear();
  activeLayers_.clear();
  speakingFrames_.clear();
  target_ = 0;
  heldControl_ = 0;
  if (handlesReusedAfterLoad_) HandOutOldNumbersAgain();
  SpawnPlayer();
}

void World::HandOutOldNumbersAgain() {
  for (auto& [handle, e] : entities_) HandNumberToStranger(handle);
}

void World::HandNumberToStranger(uint32_t handle) {
  EntityState& e = Get(handle);
  EntityState stranger;
  stranger.handle = handle;
  stranger.isPed = e.isPed;
  stranger.model = e.isPed ? kStrangerPedModel : kStrangerObjectModel;
  stranger.pos = e.pos;
  stranger.heading = e.heading;
  stranger.wanderSeed = handle * 2654435761u;
  stranger.createdFrame = frame_;
  e = stranger;
}

}  // namespace sim
