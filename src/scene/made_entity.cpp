#include "scene/made_entity.h"

#include "game/natives.h"

// The order matters: the model is asked for only once the entity exists.
bool StandsAsMade(Entity handle, Hash model) {
  return handle != 0 && model != 0 && DoesEntityExist(handle) && GetEntityModel(handle) == model;
}
