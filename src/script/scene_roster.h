#pragma once

// The roster of scenes through the starts of the script: each start meets every scene known
// before it (the slots' scenes at a restart, the record's after a reload) with the scenes read
// now, by key, and decides by one table whether each goes on, is retired, is retired and built
// anew, or is kept as it stands while its file does not read.

#include "scene/scene_identity.h"
#include "scene/scene_state.h"

// At each start, before the scenes are read: every scene the slots know moves aside, and its
// slot is emptied for the scenes read now. A slot that knows no scene keeps the state it has,
// which the scene read into it takes up as its own, as it did before the roster knew it.
void SetAsideRoster();

// A scene an earlier load of the plugin handed on, taken from the record at this load's first
// start.
void AddHandedOnScene(const SceneIdentity& identity, const SceneState& state);

// A listed scene file that did not read this time (by its name as the log shows it), or the
// whole folder that could not be listed: the scenes read from them before are kept.
void NoteFileNotRead(const char* shownName);
void NoteFolderNotRead();

// Once the scenes are read and the record looked for: each scene known before goes where the
// table sends it, and each scene read now that none was before gets its identity. tellRecord:
// this start took the record, so each playing scene is told whether it was handed on.
void SettleRoster(bool tellRecord);
