#pragma once

#include "game/types.h"

// Gives the ped the task of playing the named ambient scenario where it stands. The name is
// turned into its hash by the game at the moment of use.
void StartTaskScenario(Ped ped, const char* scenario);
