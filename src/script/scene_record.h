#pragma once

// Every scene handed from one load of the plugin to the next (see scene/camp_record.h), through
// the process's record.

#include "game/host.h"

// At an unload that is not the process's exit: leaves every scene's state for the next
// instance of this copy of the plugin. Leaves nothing when this instance never started its script,
// so a record it never took stays for the instance after it. Logs what it did.
void LeaveSceneRecord();

// At the first start of the script in this load of the library, once the scenes are read:
// restores each scene's state from the record an earlier instance of this copy (the library's
// file at module) left in this process, or logs why there is none to take or why it is not
// sound; a scene whose part is missing or refused starts afresh.
void TakeSceneRecordOnce(ModuleHandle module);
