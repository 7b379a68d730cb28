// Names, models, ped and object creation, relationships and ped configuration.

#include <cstdio>

#include "sim/joaat.h"
#include "sim/world.h"

namespace sim {

// Lets the test choose which models and creations fail, and serves the natives that hash names,
// load models and create peds and objects. A ped's model has to be requested and then polled with
// HasModelLoaded until it answers true, or CreatePed returns 0. SetModelAsNoLongerNeeded resets
// that state, poll count included, so the steps start over. Created handles are logged in order of
// creation.
void World::SetModelValid(uint32_t model, bool valid) {
  if (valid) {
    invalidModels_.erase(model);
  } else {
    invalidModels_.insert(model);
  }
}

void World::SetCreatePedFails(uint32_t model, bool fails) {
  if (fails) {
    failingPedModels_.insert(model);
  } else {
    failingPedModels_.erase(model);
  }
}

// Counts down through the reference, so asking uses up a refusal: a value of 2 refuses two calls
// and lets the third pass. The permanent value is tested first so that it is never decremented.
bool World::PoolRefuses(int& fullFor) {
  if (fullFor == kForGood) return true;
  if (fullFor <= 0) return false;
  --fullFor;
  return true;
}

int World::ModelPolls(uint32_t model) const {
  auto it = models_.find(model);
  return it == models_.end() ? 0 : it->second.polls;
}

void World::RegisterSpawningNatives() {
  On("GetHashKey", [this](NativeCall& c) {
    const char* text = c.Text(0);
    if (text == nullptr) {
      Fail("GetHashKey with a null text pointer");
      c.ReturnU32(0);
      return;
    }
    uint32_t hash = Joaat(text);
    // The first text seen for a hash stays; a later one with the same hash does not replace it.
    names_.emplace(hash, text);
    c.ReturnU32(hash);
  });
  On("IsModelValid", [this](NativeCall& c) { c.ReturnBool(invalidModels_.count(c.U32(0)) == 0); });
  On("RequestModel", [this](NativeCall& c) { models_[c.U32(0)].requested = true; });
  // Loaded once the model's chosen number of polls have answered false; a model that was
  // never requested does not load.
  On("HasModelLoaded", [this](NativeCall& c) {
    uint32_t model = c.U32(0);
    ModelState& m = models_[model];
    if (!m.loaded && m.requested && invalidModels_.count(model) == 0) {
      auto it = modelLoadPolls_.find(model);
      int needed = it == modelLoadPolls_.end() ? defaultModelLoadPolls_ : it->second;
      if (needed != kNever && m.polls >= needed) m.loaded = true;
      // Polls count only while a requested, valid model is still loading. With 2 needed the
      // answers are false, false, true, and ModelPolls stays at 3 from then on.
      ++m.polls;
    }
    c.ReturnBool(m.loaded);
  });
  On("SetModelAsNoLongerNeeded", [this](NativeCall& c) { models_[c.U32(0)] = ModelState{}; });
  On("CreatePed", [this](NativeCall& c) {
    uint32_t model = c.U32(0);
    if (invalidModels_.count(model) != 0 || !models_[model].loaded) {
      c.ReturnU32(0);
      return;
    }
    // Asked only once the model has passed, so a call with an unloaded model does not use up a
    // refusal.
    if (PoolRefuses(pedPoolFullFor_)) {
      c.ReturnU32(0);
      return;
    }
    uint32_t ped = AddPed(model, Vec3{c.F(1), c.F(2), c.F(3)}, c.F(4));
    // The caller still gets a handle other than 0, so this failure shows only through
    // DoesEntityExist.
    if (failingPedModels_.count(model) != 0) Get(ped).exists = false;
    pedsCreated_.push_back(ped);
    c.ReturnU32(ped);
  });
  On("CreateObject", [this](NativeCall& c) {
    if (PoolRefuses(objectPoolFullFor_)) {
      c.ReturnU32(0);
      return;
    }
    uint32_t object = AddObject(c.U32(0), Vec3{c.F(1), c.F(2), c.F(3)});
    objectsCreated_.push_back(object);
    c.ReturnU32(object);
  });
  On("SetPedRelationshipGroupHash", [this](NativeCall& c) {
    if (EntityState* e = Find(c.U32(0))) e->relationshipGroup = c.U32(1);
  });
  On("GetPedRelationshipGroupHash", [this](NativeCall& c) {
    const EntityState* e = Find(c.U32(0));
    c.ReturnU32(e != nullptr ? e->relationshipGroup : 0);
  });
  On("SetRelationshipBetweenGroups",
     [this](NativeCall& c) { relationships_.emplace_back(c.I32(0), c.U32(1), c.U32(2)); });
  On("SetPedConfigFlag", [this](NativeCall& c) {
    if (EntityState* e = Find(c.U32(0))) e->configFlags[c.I32(1)] = c.I32(2);
  });
  On("SetPedPromptName", [this](NativeCall& c) {
    const char* text = c.Text(1);
    if (text == nullptr) {
      Fail("SetPedPromptName with a null text pointer");
      return;
    }
    if (EntityState* e = Find(c.U32(0))) e->promptName = text;
  });
  On("IsPedDeadOrDying", [this](NativeCall& c) {
    const EntityState* e = Find(c.U32(0));
    // A dying ped already counts here, while IsEntityDead still calls it alive.
    c.ReturnBool(e == nullptr || !e->exists || e->dead || e->dying);
  });
  On("NativeC8A9481A", [this](NativeCall& c) { CountEffect(c, c.U32(0)); });
  On("NativeAEB97D84", [this](NativeCall& c) { CountEffect(c, c.U32(0)); });
}

}  // namespace sim
