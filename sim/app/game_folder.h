#pragma once

// The game folder a camp_sim run plays from, under its output folder: the plugin's file lies
// there with its settings beside it, as a player installs them, and the plugin writes its log
// there. Its name has spaces and letters beyond ASCII, as game folders often do.

#include <string>

namespace campsim {

constexpr const char* kGameFolderName = "Red Camp \u00DCn\u00EFc\u00F6d\u00E9 Folder";
constexpr const char* kPluginFileName = "CampScene.asi";

struct GameFolder {
  std::string dir;
  std::string plugin;    // on Linux the plugin is linked into camp_sim: only its name is here
  std::string settings;  // CampScene.ini
  std::string log;       // CampScene.log
};

GameFolder GameFolderIn(const std::string& outDir);

// Creates the output and game folders, then copies settingsFile in as the plugin's .ini, or
// with none removes an .ini of an earlier run; a log of an earlier run goes too. False with
// the reason in *error.
bool PrepareGameFolder(const std::string& outDir, const std::string& settingsFile,
                       std::string* error);

// Creates a folder and any folders above it that are missing.
bool MakeFolders(const std::string& path);

}  // namespace campsim
