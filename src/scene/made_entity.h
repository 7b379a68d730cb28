#pragma once

// Whether a kept handle still names what the scene made. The game hands numbers out again
// (after a loaded save rebuilds the world, and whenever an entity is deleted), so a number that
// exists may by now name a stranger: only one of the model made is the scene's.

#include "game/types.h"

// A handle of 0 was never made and a model of 0 names nothing made: the game is asked about
// neither.
bool StandsAsMade(Entity handle, Hash model);
