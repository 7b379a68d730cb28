// Entities: existence, life, model, position and orientation, and the test's handles on them.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/world.h"

namespace sim {

// Keeps entities in one map from handle to state and serves them to the test directly and to
// scripts through named natives. AddPed and AddObject both build on this method, which gives a
// record its handle, model, position and frame of creation. Vanishing and deletion only clear the
// exists flag, so a handle can still be found after its entity is gone and readers have to check
// the flag as well. The test's own methods go through Get, which aborts on an unknown handle,
// while the natives use Find and tolerate one.
EntityState& World::NewEntity(uint32_t model, Vec3 pos) {
  uint32_t handle = NewHandle();
  EntityState& e = entities_[handle];
  e.handle = handle;
  e.model = model;
  e.pos = pos;
  e.createdFrame = frame_;
  return e;
}

uint32_t World::AddPed(uint32_t model, Vec3 pos, float heading) {
  EntityState& e = NewEntity(model, pos);
  e.isPed = true;
  e.heading = heading;
  // The product wraps at 32 bits, and the odd multiplier keeps seeds of different handles
  // different: handle 1 gives 2654435761, handle 2 gives 1013904226. The same handle gives the
  // same seed in each run.
  e.wanderSeed = e.handle * 2654435761u;
  return e.handle;
}

uint32_t World::AddObject(uint32_t model, Vec3 pos) { return NewEntity(model, pos).handle; }

EntityState* World::Find(uint32_t handle) {
  auto it = entities_.find(handle);
  return it == entities_.end() ? nullptr : &it->second;
}

const EntityState* World::Find(uint32_t handle) const {
  auto it = entities_.find(handle);
  return it == entities_.end() ? nullptr : &it->second;
}

EntityState& World::Get(uint32_t handle) {
  EntityState* e = Find(handle);
  if (e == nullptr) {
    std::fprintf(stderr, "sim: no entity with handle %u\n", handle);
    std::abort();
  }
  return *e;
}

// Unlike DeleteThrough, this sets neither deleted nor the deletion count, so an entity that
// vanished by itself can be told from one a script deleted.
void World::Vanish(uint32_t handle) { Get(handle).exists = false; }
void World::Kill(uint32_t handle) { Get(handle).dead = true; }
void World::SetDying(uint32_t handle, bool dying) { Get(handle).dying = dying; }
void World::SetBlocked(uint32_t handle, bool blocked) { Get(handle).blocked = blocked; }

size_t World::EntityCount() const {
  size_t count = 0;
  for (const auto& [handle, e] : entities_) count += e.exists ? 1 : 0;
  return count;
}

// A dead ped is still listed as long as it exists.
std::vector<uint32_t> World::PedsOfModel(uint32_t model) const {
  std::vector<uint32_t> found;
  for (const auto& [handle, e] : entities_) {
    if (e.isPed && e.exists && e.model == model) found.push_back(handle);
  }
  return found;
}

void World::RegisterEntityNatives() {
  On("DoesEntityExist", [this](NativeCall& c) {
    const EntityState* e = Find(c.U32(0));
    c.ReturnBool(e != nullptr && e->exists);
  });
  On("GetEntityModel", [this](NativeCall& c) {
    const EntityState* e = Find(c.U32(0));
    c.ReturnU32(e != nullptr && e->exists ? e->model : 0);
  });
  // A handle that names nothing reads as dead, as a gone entity cannot be alive.
  On("IsEntityDead", [this](NativeCall& c) {
    const EntityState* e = Find(c.U32(0));
    c.ReturnBool(e == nullptr || !e->exists || e->dead);
  });
  On("GetEntityCoords", [this](NativeCall& c) {
    const EntityState* e = Find(c.U32(0));
    Vec3 p = e != nullptr && e->exists ? e->pos : Vec3{};
    c.ReturnVector(p.x, p.y, p.z);
  });
  On("GetDistanceBetweenCoords", [](NativeCall& c) {
    double dx = double{c.F(0)} - c.F(3);
    double dy = double{c.F(1)} - c.F(4);
    // With argument 6 zero the height is left out: from (0, 0, 0) to (3, 4, 12) the result is 5,
    // otherwise 13.
    double dz = c.U32(6) != 0 ? double{c.F(2)} - c.F(5) : 0.0;
    c.ReturnFloat(static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)));
  });
  On("SetEntityCoords", [this](NativeCall& c) {
    if (EntityState* e = Find(c.U32(0))) e->pos = Vec3{c.F(1), c.F(2), c.F(3)};
  });
  On("SetEntityHeading", [this](NativeCall& c) {
    if (EntityState* e = Find(c.U32(0))) e->heading = c.F(1);
  });
  On("SetEntityRotation", [this](NativeCall& c) {
    if (EntityState* e = Find(c.U32(0))) {
      e->rotation = Vec3{c.F(1), c.F(2), c.F(3)};
      e->rotationOrder = c.I32(4);
      // The third angle doubles as the heading, so a heading set earlier is overwritten here.
      // SetEntityHeading does not change the rotation in return.
      e->heading = c.F(3);
    }
  });
  On("PlaceEntityOnGroundProperly", [this](NativeCall& c) {
    // The position stays as it was; only the number of calls is recorded.
    if (EntityState* e = Find(c.U32(0))) ++e->groundedCount;
  });
  On("SetEntityAsMissionEntity", [this](NativeCall& c) {
    EntityState* e = Find(c.U32(0));
    if (e != nullptr && e->exists) e->missionEntity = true;
  });
  On("DeletePed", [this](NativeCall& c) { DeleteThrough(c, "DeletePed", true); });
  On("DeleteObject", [this](NativeCall& c) { DeleteThrough(c, "DeleteObject", false); });
}

// The handle is read through the pointer; an entity of the native's kind that exists is deleted
// and the whole 8-byte word zeroed, as a game with 64-bit handle slots would. A stale handle, or
// one of the other kind, is left as it is, and so is the variable.
void World::DeleteThrough(NativeCall& c, const char* native, bool ped) {
  auto* slot = c.Pointer<uint8_t>(0);
  if (slot == nullptr) {
    Fail(std::string(native) + " with a null handle pointer");
    return;
  }
  uint32_t handle = 0;
  std::memcpy(&handle, slot, sizeof handle);
  EntityState* e = Find(handle);
  if (e == nullptr || !e->exists || e->isPed != ped) return;
  // With this rule on, SetEntityAsMissionEntity has to come before the delete, or both entity and
  // variable stay untouched.
  if (deletionNeedsMissionEntity_ && !e->missionEntity) return;
  e->exists = false;
  e->deleted = true;
  ++deletions_;
  const uint64_t none = 0;
  // Only four bytes were read, but eight are written, so the caller's variable must be at least
  // eight bytes wide.
  std::memcpy(slot, &none, sizeof none);
}

}  // namespace sim
