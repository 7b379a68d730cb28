#include "script/scene_runs.h"

// Nothing runs apart from the script loop yet: a scene's waits are the loop's own, and no scene
// is ever left mid-wait when the tick retires, replaces or fills its slot.
void RestartSceneRun(int32_t) {}
