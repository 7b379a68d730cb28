#pragma once

#include <cstdint>

// Abandons whatever the scene in the slot was doing mid-wait, so that the slot can be retired,
// replaced or filled from the tick.
void RestartSceneRun(int32_t slot);
