#pragma once

// The camp handed from one load of the plugin to the next inside one game process. The host's
// reload frees the library, so the new instance starts with SceneState zeroed while the camp the
// old one built still stands in the world; without its handles the new instance would build a
// second camp beside the first and leave the first camp's prompts registered with nobody
// handling them. Nothing here calls the game.

#include "game/host.h"

// At an unload that is not the process's exit: leaves SceneState for the next instance of this
// copy of the plugin. Leaves nothing when this instance never started its script, so a record
// it never took stays for the instance after it. Logs what it did.
void LeaveCampRecord();

// At the first start of the script in this load of the library: takes the record an earlier
// instance of this copy (the library's file at module) left in this process and restores
// SceneState from it, or logs why there is none to take or why it is not sound. True when
// SceneState was restored.
bool TakeCampRecordOnce(ModuleHandle module);
