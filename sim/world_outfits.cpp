// Meta-ped outfit requests: issued, polled until loaded, applied, released.

#include "sim/world.h"

namespace sim {

// Keeps outfit requests in a list and finds them by the id handed out at the request. Polling
// brings a request to loaded, applying copies its outfit to the ped, and releasing marks it while
// the record stays listed.
void World::RegisterOutfitNatives() {
  On("RequestMetaPedOutfit", [this](NativeCall& c) {
    OutfitRequest request;
    request.id = nextOutfitRequest_++;
    request.model = c.U32(0);
    request.outfit = c.U32(1);
    outfitRequests_.push_back(request);
    c.ReturnI32(request.id);
  });
  On("HasMetaPedOutfitLoaded", [this](NativeCall& c) {
    for (OutfitRequest& r : outfitRequests_) {
      if (r.id != c.I32(0)) continue;
      auto own = outfitLoadPollsOf_.find(r.outfit);
      const int needed = own == outfitLoadPollsOf_.end() ? outfitLoadPolls_ : own->second;
      // The count excludes the current poll, so 0 needed answers true at once. A released request
      // answers false however often it was polled.
      bool loaded = needed != kNever && r.polls >= needed && !r.released;
      ++r.polls;
      c.ReturnBool(loaded);
      return;
    }
    c.ReturnBool(false);
  });
  On("ApplyPedMetaPedOutfit", [this](NativeCall& c) {
    for (OutfitRequest& r : outfitRequests_) {
      if (r.id != c.I32(0)) continue;
      r.applied = true;
      if (EntityState* e = Find(c.U32(1))) e->outfit = r.outfit;
    }
  });
  On("ReleaseMetaPedOutfitRequest", [this](NativeCall& c) {
    for (OutfitRequest& r : outfitRequests_) {
      if (r.id == c.I32(0)) r.released = true;
    }
  });
}

}  // namespace sim
