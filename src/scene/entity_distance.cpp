#include "scene/entity_distance.h"

#include "game/natives.h"

// The entity's position is read afresh at each call, so moving entities are measured correctly.
float DistanceFrom(Entity entity, const Vector3& point) {
  const Vector3 position = GetEntityCoords(entity, 1, 1);
  return GetDistanceBetweenCoords(position.x, position.y, position.z, point.x, point.y, point.z);
}
