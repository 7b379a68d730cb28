#pragma once

#include "game/types.h"

// Starts the named ambient scenario on the ped where it stands. The name is turned into its
// hash by the game at the moment of use.
void StartScenario(Ped ped, const char* scenario);
