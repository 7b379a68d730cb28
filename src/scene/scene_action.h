#pragma once

#include "game/types.h"
#include "scene/scene_definition.h"

// Does one step of a set-up or of a routine to the ped, the scene's character of that index (which
// the log names). A wait holds the whole script, the other scenes' stages included, as a
// routine's wait always has.
void PerformAction(const SceneDefinition& scene, int32_t character, const SceneAction& action,
                   Ped ped);
