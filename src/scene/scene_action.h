#pragma once

#include "game/types.h"
#include "scene/scene_definition.h"

// Does one step of a set-up or of a routine to the ped, the scene's character of that index (which
// the log names). A wait pauses the scene (SceneWait): beside other scenes this one alone, and
// the camp alone holds the whole script, as a routine's wait always has.
void PerformAction(const SceneDefinition& scene, int32_t character, const SceneAction& action,
                   Ped ped);
