#pragma once

// The plugin's own files beside the library: the settings it reads into gSettings and the log
// it writes. The script loop calls LoadPluginFiles at each start of ScriptMain, before anything
// else, and ClosePluginFiles from the library's detach notification.

#include <cstddef>

#include "game/host.h"
#include "runtime/platform_files.h"

// At most this many problems of a settings file are logged one by one; one more line counts
// the rest, so a file of junk cannot fill the log.
constexpr size_t kMaxLoggedSettingsProblems = 20;

// Reads the settings file beside the library that module was loaded from into gSettings; a
// missing or unreadable file leaves the defaults. The first time in a library load it also
// opens the log (when the settings leave it on) and writes the version and build first; every
// call logs the start and where the settings came from, with each problem. Without a path for
// the library it touches no file and gSettings keep their defaults. File calls only: no game
// call, no heap allocation.
void LoadPluginFiles(ModuleHandle module);

// The folder modders' scenes are read from, named after the library beside it (CampScene.asi
// reads CampScene\scenes\), once LoadPluginFiles has found the library; nullptr when it has not
// or the path would be too long. SceneFolderShown is the same as UTF-8 for the log.
const PathChar* SceneFolderPath();
const char* SceneFolderShown();

// Writes the unload line and closes the log. File calls only: the loader lock is held.
void ClosePluginFiles();

// The state of a library just loaded (no paths, no log, default settings), for the Linux
// stand-in, which loads the plugin afresh without a new process.
void ResetPluginFilesForFreshLoad();
