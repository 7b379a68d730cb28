#pragma once

// Every scene the roster knows, handed from one load of the plugin to the next (see
// scene/record_part.h), through the process's record, and the log lines that tell of it.

#include "game/host.h"
#include "script/scenes.h"

// At an unload that is not the process's exit: leaves every scene the roster knows, with its
// identity and its state, for the next instance of this copy of the plugin. Leaves nothing when
// this instance never started its script, so a record it never took stays for the instance after
// it. Logs what it did.
void LeaveSceneRecord();

// At the first start of the script in this load of the library, before the roster is settled:
// hands each scene of the record an earlier instance of this copy (the library's file at
// module) left in this process to the roster, or logs why there is none to take or why it is not
// sound. True when this start looked for the record and could read it or found none, so that
// each scene is then told whether it was handed on.
bool TakeSceneRecordOnce(ModuleHandle module);

// The record's lines of one scene, each naming it.
void LogSceneHandedOn(const Scene& scene);
void LogNoSceneHandedOn(const Scene& scene);
void LogScenePartIgnored(const char* key, const char* why);
