#pragma once

// The camp through the game's life cycle. When a save is loaded the host starts the script
// again, the library and SceneState kept, in a world rebuilt from the save that holds nothing
// scripts made: the camp is marked as built, yet Sadie is gone, and the set-up would never run
// again. The first gate after each start of the script tells the two apart without a call of
// its own: Sadie gone then, where she was there at the last gate before the start, means the
// world was rebuilt, and the camp is built again, creating only what is missing. A Sadie who
// goes during play, or was already gone when the script started, is left gone unless the player
// has asked, through RebuildWhenGone, for the camp to come back where nobody can see it happen.
// What each situation leads to is one table in camp_life.cpp.

#include <cstdint>

#include "runtime/process_record.h"

// Whoever is this far from Sadie's spawn point, the heart of the camp, cannot see it being built
// again: the camp spans some 100 m from the wolf's rock to the walk's far points, and 150 m
// from its heart keeps the player well outside it.
constexpr float kRebuildAwayDistance = 150.0f;

struct CampLife {
  bool recordTaken;   // this load of the library has looked for the camp of the last one
  RecordOwner owner;  // this copy of the plugin in this process, once the record was looked for
  bool startPending;  // the script started where Sadie was at the last gate; no gate since
  bool awayWaitTold;  // the wait for the player to move away is in the log
};

extern CampLife gCampLife;

// At each start of the script, once SceneState holds what this start continues.
void NoteScriptStart();

// The gate, asked in every tick after the set-up: whether Sadie exists. In the first tick after
// a start of the script it also asks whether the entity is still of her model.
bool AskSadieGate();

// The gate's answer in a tick after the set-up: whether Sadie exists. Decides, with no call to
// the game but those RebuildWhenGone needs, whether the camp is to be built again from the next
// tick on.
void FollowSadieGate(bool sadieExists);
