#pragma once

#include <cstddef>

#include "runtime/platform_files.h"
#include "script/scenes.h"

// Reads every scene the plugin plays into the record, at each start of the script beside the
// settings: the built-in camp from the scene file the plugin carries, through the same reader
// as any scene file, with the settings laid over it. The slots hold no state then: the roster
// (scene_roster.h) gives each scene read its state back, and is told of each file not read.
void ReadScenes();

// The file's name as the log shows it (a byte that is not printable UTF-8 as \xNN).
void ShowFileName(const PathChar* name, char* shown, size_t capacity);

// The log's line of a scene read and left out by [Scenes] Off.
void LogSceneTurnedOff(const char* sceneName, const char* shownFileName);

// One scene file of the folder, read as a start reads it, for the folder followed while the
// game runs (scene_follow.h). First its bytes: false when they cannot all be had, told in the
// log. Then a reading of those bytes into a file, as often as wanted: false when the scene has
// an error or its name is taken by a slot's scene other than except's, every message in the log.
// Either way the first problem, as the log words it, stays in FirstSceneProblem() until the
// next reading.
bool LoadSceneFileBytes(const PathChar* folder, const FolderEntry& entry, char* shown,
                        size_t shownCapacity);
bool ReadLoadedScene(const char* shown, SceneFile& out, const Scene* except);
const char* FirstSceneProblem();

// The listing of the scenes folder the last start read: the files it took, with their sizes and
// times; status kMissing when there was no folder, kUnreadable when it could not be listed.
const FolderListing& SceneFolderAtStart();
