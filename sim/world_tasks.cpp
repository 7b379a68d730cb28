// Scenarios, walks and wanders, and the movement that happens between frames.

#include <cmath>

#include "sim/world.h"

namespace sim {
namespace {

// Lets scripts set a ped's task and carries it out as time passes. The natives only record the
// task on the entity, each replacing the scenario and movement before it; MovePeds then moves the
// entity according to the elapsed time. A MoveTo ends on arrival, while a Wander draws its next
// point and goes on.
constexpr double kPi = 3.14159265358979323846;

// Moves p toward target by at most step; lands exactly on target when within one step.
bool StepToward(Vec3& p, const Vec3& target, float step) {
  double dx = double{target.x} - p.x;
  double dy = double{target.y} - p.y;
  double dz = double{target.z} - p.z;
  double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Also catches a distance of 0, which would otherwise be the divisor below.
  if (distance <= step) {
    p = target;
    return true;
  }
  double f = step / distance;
  p = Vec3{static_cast<float>(p.x + dx * f), static_cast<float>(p.y + dy * f),
           static_cast<float>(p.z + dz * f)};
  return false;
}

// A deterministic wander point: xorshift on the ped's own seed, inside the wander radius.
Vec3 NextWanderPoint(EntityState& e) {
  auto next = [&e]() {
    // The seed must not be 0: xorshift maps 0 to 0, and every point would be the centre.
    e.wanderSeed ^= e.wanderSeed << 13;
    e.wanderSeed ^= e.wanderSeed >> 17;
    e.wanderSeed ^= e.wanderSeed << 5;
    return static_cast<double>(e.wanderSeed % 10000u) / 10000.0;
  };
  double angle = next() * 2.0 * kPi;
  // Draws of 0.25 and 0.5 with a radius of 10 give a point 5 m from the centre along y.
  double radius = next() * e.wanderRadius;
  return Vec3{static_cast<float>(e.wanderCentre.x + radius * std::cos(angle)),
              static_cast<float>(e.wanderCentre.y + radius * std::sin(angle)), e.wanderCentre.z};
}

}  // namespace

void World::MovePeds(uint32_t elapsedMs) {
  const float seconds = static_cast<float>(elapsedMs) / 1000.0f;
  const float step = walkSpeed_ * seconds;
  for (auto& [handle, e] : entities_) {
    // A blocked ped keeps its movement and resumes once released.
    if (!e.exists || e.dead || e.blocked) continue;
    if (e.movement == Movement::MoveTo) {
      const float moveStep = e.moveSpeed > 0 ? e.moveSpeed * seconds : step;
      if (StepToward(e.pos, e.moveTarget, moveStep)) e.movement = Movement::None;
    } else if (e.movement == Movement::Wander) {
      if (StepToward(e.pos, e.moveTarget, step)) e.moveTarget = NextWanderPoint(e);
    }
  }
}

void World::RegisterTaskNatives() {
  On("TaskStartScenarioInPlace", [this](NativeCall& c) {
    if (EntityState* e = Find(c.U32(0))) {
      e->scenario = c.U32(1);
      e->scenarioName = NameOf(c.U32(1));
      e->movement = Movement::None;
    }
  });
  On("TaskMoveToCoord", [this](NativeCall& c) {
    if (EntityState* e = Find(c.U32(0))) {
      e->scenario = 0;
      e->scenarioName.clear();
      e->movement = Movement::MoveTo;
      e->moveTarget = Vec3{c.F(1), c.F(2), c.F(3)};
      // Clears a pace left by RidePlayerTo, so that MovePeds falls back to walkSpeed_.
      e->moveSpeed = 0;
    }
  });
  On("TaskWanderStandard", [this](NativeCall& c) {
    if (EntityState* e = Find(c.U32(0))) {
      e->scenario = 0;
      e->scenarioName.clear();
      e->movement = Movement::Wander;
      // Centre and radius must be set before NextWanderPoint reads them.
      e->wanderCentre = e->pos;
      e->wanderRadius = c.F(1);
      e->moveTarget = NextWanderPoint(*e);
    }
  });
}

}  // namespace sim
