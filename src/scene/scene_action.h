#pragma once

#include "game/types.h"
#include "scene/scene_definition.h"

// Does one step of a set-up or of a routine to the ped. A wait holds the whole script, the other
// scenes' stages included, as a routine's wait always has.
void PerformAction(const SceneAction& action, Ped ped);
