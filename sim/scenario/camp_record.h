#pragma once

// What a run leaves for its pictures: every camp event, and the paths the peds walked,
// sampled after each frame. Both grow with what happens in the camp, not with the frames.

#include <map>
#include <vector>

#include "sim/scenario/camp_event.h"
#include "sim/scenario/cast.h"
#include "sim/world.h"

namespace campsim {

using Path = std::vector<sim::Vec3>;

struct CampRecord {
  std::vector<Actor> characters;  // the cast's characters by name, in its order: lanes, colours
  Cast cast;  // whose scene each character is, and the names its file gives places: the map
  std::vector<CampEvent> events;
  std::map<Actor, std::vector<Path>> paths;  // a new path after every jump (placed, spawned)
  uint64_t endMs = 0;
};

// Adds each ped's position to its path when it has moved far enough to draw.
void SamplePaths(const sim::World& world, const std::map<uint32_t, Actor>& peds,
                 CampRecord* record);

}  // namespace campsim
