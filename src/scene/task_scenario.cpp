/*
 * Hashes a scenario name at each call and starts that scenario on the ped, keeping no state.
 */
#include "scene/task_scenario.h"

#include "game/natives.h"

void StartTaskScenario(Ped ped, const char* scenario) {
  TaskStartScenarioInPlace(ped, GetHashKey(scenario));
}
