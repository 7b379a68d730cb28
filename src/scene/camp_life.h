#pragma once

// The camp through the game's life cycle. When a save is loaded the host starts the script
// again, the library and SceneState kept, in a world rebuilt from the save that holds nothing
// scripts made: the camp is marked as built, yet Sadie is gone, and the set-up would never run
// again. The first gate after each start of the script tells the two apart without a call of
// its own: Sadie gone then means the world was rebuilt, and the camp is built again, creating
// only what is missing. A Sadie who goes during play is left gone unless the player has asked,
// through RebuildWhenGone, for the camp to come back where nobody can see it happen.

#include <cstdint>

// Whoever is this far from Sadie's spawn point, the heart of the camp, cannot see it being built
// again: the camp spans some 100 m from the wolf's rock to the walk's far points, and 150 m
// from its heart keeps the player well outside it.
constexpr float kRebuildAwayDistance = 150.0f;

struct CampLife {
  bool recordTaken;   // this load of the library has looked for the camp of the last one
  bool startPending;  // the script started with the camp built; the next gate has not answered
  bool awayWaitTold;  // the wait for the player to move away is in the log
};

extern CampLife gCampLife;

// At each start of the script, once SceneState holds what this start continues.
void NoteScriptStart();

// The gate's answer in a tick after the set-up: whether Sadie exists. Decides, with no call to
// the game but those RebuildWhenGone needs, whether the camp is to be built again from the next
// tick on.
void FollowSadieGate(bool sadieExists);
