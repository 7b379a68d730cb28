// Map data layers and prop sets.

#include "sim/world.h"

namespace sim {

// Counts requests and removals of map layers, and takes prop sets from request through loading to
// creation and removal. Loading moves only when HasPropsetLoaded is called, so a script has to
// request a set and poll it until it answers true before CreatePropset returns a handle other than
// 0. The four getters look up without inserting, so an unknown hash reads as 0 or false and leaves
// no entry behind.
int World::LayerRequests(uint32_t layer) const {
  auto it = layerRequests_.find(layer);
  return it == layerRequests_.end() ? 0 : it->second;
}

int World::LayerRemovals(uint32_t layer) const {
  auto it = layerRemovals_.find(layer);
  return it == layerRemovals_.end() ? 0 : it->second;
}

int World::PropsetPolls(uint32_t hash) const {
  auto it = propsets_.find(hash);
  return it == propsets_.end() ? 0 : it->second.polls;
}

bool World::PropsetReleased(uint32_t hash) const {
  auto it = propsets_.find(hash);
  return it != propsets_.end() && it->second.released;
}

void World::RegisterLayerNatives() {
  On("RequestImap", [this](NativeCall& c) {
    // Repeated requests add to the count, but one removal makes the layer inactive: two requests
    // and one removal leave counts of 2 and 1 and no active layer.
    ++layerRequests_[c.U32(0)];
    activeLayers_.insert(c.U32(0));
  });
  On("RemoveImap", [this](NativeCall& c) {
    ++layerRemovals_[c.U32(0)];
    activeLayers_.erase(c.U32(0));
  });
  On("RequestPropset", [this](NativeCall& c) { propsets_[c.U32(0)].requested = true; });
  // Like models: loaded once the chosen number of polls have answered false.
  On("HasPropsetLoaded", [this](NativeCall& c) {
    uint32_t hash = c.U32(0);
    PropsetState& p = propsets_[hash];
    if (!p.loaded && p.requested) {
      auto it = propsetLoadPolls_.find(hash);
      int needed = it == propsetLoadPolls_.end() ? defaultPropsetLoadPolls_ : it->second;
      // The count is compared before this poll is added, so with 2 needed the answers are false,
      // false, true.
      if (needed != kNever && p.polls >= needed) p.loaded = true;
    }
    ++p.polls;
    c.ReturnBool(p.loaded);
  });
  On("CreatePropset", [this](NativeCall& c) {
    uint32_t hash = c.U32(0);
    if (!propsets_[hash].loaded) {
      c.ReturnU32(0);
      return;
    }
    PropsetRecord record;
    record.handle = nextPropset_++;
    record.hash = hash;
    record.name = NameOf(hash);
    record.pos = Vec3{c.F(1), c.F(2), c.F(3)};
    record.frame = frame_;
    propsetsCreated_.push_back(record);
    c.ReturnU32(record.handle);
  });
  On("ReleasePropset", [this](NativeCall& c) { propsets_[c.U32(0)].released = true; });
  // A handle of no prop set that stands is the game's to ignore, as a stale entity handle is.
  On("DeletePropset", [this](NativeCall& c) {
    for (PropsetRecord& p : propsetsCreated_) {
      if (p.handle == c.U32(0) && !p.removed) p.removed = true;
    }
  });
}

}  // namespace sim
