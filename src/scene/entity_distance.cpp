/*
 * Asks the game afresh for an entity's position and measures from there, keeping no state between
 * calls.
 */
#include "scene/entity_distance.h"

#include "game/natives.h"

namespace {

// Alive or dead, where the entity really is.
constexpr int32_t kPlaceAlive = 1;
constexpr int32_t kPlaceRealCoords = 1;

}  // namespace

Vector3 PlaceOf(Entity entity) { return GetEntityCoords(entity, kPlaceAlive, kPlaceRealCoords); }

float DistanceFrom(Entity entity, const Vector3& point) {
  const Vector3 position = PlaceOf(entity);
  // A NaN result fails a <= test, so HasArrived then answers false.
  return GetDistanceBetweenCoords(position.x, position.y, position.z, point.x, point.y, point.z);
}
