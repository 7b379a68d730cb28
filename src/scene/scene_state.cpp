/*
 * Holds one scene state, zeroed at load: no handles, set-up not done.
 */
#include "scene/scene_state.h"

SceneState gScene{};
