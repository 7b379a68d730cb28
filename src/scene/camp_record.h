#pragma once

// The camp handed from one load of the plugin to the next inside one game process. The host's
// reload frees the library, so the new instance starts with SceneState zeroed while the camp the
// old one built still stands in the world; without its handles the new instance would build a
// second camp beside the first and leave the first camp's prompts registered with nobody
// handling them. Nothing here calls the game.

#include <cstdint>

// Raised whenever the record's words change meaning, so a record left by another build is
// refused rather than read into the wrong fields.
constexpr uint32_t kCampRecordVersion = 2;

// At an unload that is not the process's exit: leaves SceneState for the next instance.
// Leaves nothing when this instance never started its script, so a record it never took stays
// for the instance after it. Logs what it did.
void LeaveCampRecord();

// At the first start of the script in this load of the library: takes the record an earlier
// instance left and restores SceneState from it, or logs why there is none to take.
void TakeCampRecordOnce();
