// Player, targeting, where the player is and rides, and the per-frame player native.

#include <cstring>

#include "sim/world.h"

namespace sim {

Vec3 World::PlayerPosition() const {
  const EntityState* ped = Find(playerPed_);
  return ped != nullptr ? ped->pos : Vec3{};
}

void World::TeleportPlayer(Vec3 pos) {
  EntityState& ped = Get(playerPed_);
  ped.pos = pos;
  ped.movement = Movement::None;
  ++playerTeleports_;
}

// A ride is the player's ped moving to the point as a walk does, at a rider's pace.
void World::RidePlayerTo(Vec3 target, float metresPerSecond) {
  EntityState& ped = Get(playerPed_);
  if (playerDead_) return;
  ped.movement = Movement::MoveTo;
  ped.moveTarget = target;
  ped.moveSpeed = metresPerSecond;
}

bool World::PlayerRiding() const {
  const EntityState* ped = Find(playerPed_);
  return ped != nullptr && ped->exists && ped->movement == Movement::MoveTo;
}

void World::RegisterPlayerNatives() {
  On("PlayerId", [this](NativeCall& c) { c.ReturnU32(playerIndex_); });
  On("PlayerPedId", [this](NativeCall& c) { c.ReturnU32(playerPed_); });
  On("IsPlayerTargetingAnything",
     [this](NativeCall& c) { c.ReturnBool(c.U32(0) == playerIndex_ && target_ != 0); });
  // The entity goes through the pointer, 32 bits wide unless the world writes whole words;
  // the result word stays garbage.
  On("GetPlayerTargetEntity", [this](NativeCall& c) {
    auto* out = c.Pointer<uint32_t>(1);
    if (out == nullptr) {
      Fail("GetPlayerTargetEntity with a null Entity pointer");
      return;
    }
    uint32_t entity = c.U32(0) == playerIndex_ ? target_ : 0;
    if (targetWide_) {
      uint64_t word = uint64_t{kGarbageUpper} << 32 | entity;
      std::memcpy(out, &word, sizeof word);
    } else {
      *out = entity;
    }
  });
  On("Native94A3C1B8", [this](NativeCall& c) { CountEffect(c, c.U32(0)); });
}

}  // namespace sim
