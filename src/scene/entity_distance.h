#pragma once

#include "game/types.h"

// Where the game says the entity stands (NaN for one it cannot place).
Vector3 PlaceOf(Entity entity);

// How far the game says the entity is from the point, in 3D; whatever the game answers
// (NaN for an entity it cannot place) is passed on for the caller's comparison to judge.
float DistanceFrom(Entity entity, const Vector3& point);
