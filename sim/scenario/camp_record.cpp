/*
 * Extends each actor's drawn paths by one sample of its ped's position, skipping peds that are
 * gone; called repeatedly, it builds the lines the map shows.
 */
#include "sim/scenario/camp_record.h"

#include <cmath>

namespace campsim {
namespace {

constexpr double kDrawStepMetres = 0.5;  // finer than a picture pixel needs
constexpr double kJumpMetres = 5.0;      // more in one frame than any walk: a placement

double Distance(const sim::Vec3& a, const sim::Vec3& b) {
  double dx = double{a.x} - b.x, dy = double{a.y} - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void SamplePaths(const sim::World& world, const std::map<uint32_t, Actor>& peds,
                 CampRecord* record) {
  for (const auto& [handle, actor] : peds) {
    const sim::EntityState* ped = world.Find(handle);
    if (ped == nullptr || !ped->exists) continue;
    std::vector<Path>& paths = record->paths[actor];
    // A jump starts a new path, so no line is drawn across it. Each path is created with a point,
    // which keeps back() valid.
    if (paths.empty() || Distance(paths.back().back(), ped->pos) > kJumpMetres) {
      paths.push_back(Path{ped->pos});
    } else if (Distance(paths.back().back(), ped->pos) >= kDrawStepMetres) {
      paths.back().push_back(ped->pos);
    }
  }
}

}  // namespace campsim
