/*
 * Starts a scenario in place, hashing its name on each call.
 */
#include "scene/scenario.h"

#include "game/natives.h"

void StartScenario(Ped ped, const char* scenario) {
  TaskStartScenarioInPlace(ped, GetHashKey(scenario));
}
