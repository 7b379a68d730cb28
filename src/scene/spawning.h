#pragma once

#include "game/types.h"
#include "scene/camp_log.h"

// Dresses the ped in a meta-ped outfit of its own model, polling once per frame until the
// outfit has loaded.
void ApplyOutfit(Ped ped, Hash outfit);

// Creates a ped of a valid model in the named relationship group, friendly with the player's
// group both ways. Returns 0 without requesting anything when the model is not valid, and 0
// when the game made no ped of it; why says which of the two.
Ped SpawnScenePed(Hash model, const Vector3& position, float heading, const char* relationship,
                  MissingBecause* why);

// Places a prop set if it loads within about a second; otherwise gives up and returns false, for
// the caller to tell the log which scene went without it.
bool SpawnPropset(const char* name, const Vector3& position);
