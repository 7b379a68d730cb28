#pragma once

// The game folder a camp_sim run plays from, under its output folder: the plugin's file lies
// there with its settings beside it, as a player installs them, and the plugin writes its log
// there. Its name has spaces and letters beyond ASCII, as game folders often do.

#include <string>
#include <vector>

namespace campsim {

constexpr const char* kGameFolderName = "Red Camp \u00DCn\u00EFc\u00F6d\u00E9 Folder";
constexpr const char* kPluginFileName = "CampScene.asi";

struct GameFolder {
  std::string dir;
  std::string plugin;    // on Linux the plugin is linked into camp_sim: only its name is here
  std::string settings;  // CampScene.ini
  std::string log;       // CampScene.log
  std::string scenes;    // CampScene/scenes: modders' scene files
};

// What a run puts into the game folder beside the plugin.
struct GameFolderContents {
  std::string settingsFile;         // copied as the plugin's .ini; empty: none
  std::string settingsTail;         // added after it (or alone as the .ini when there is none)
  std::vector<std::string> scenes;  // copied into the scenes folder under their own names
};

GameFolder GameFolderIn(const std::string& outDir);

// Creates the output and game folders, then writes the plugin's .ini from the settings file and
// tail, or with neither removes an .ini of an earlier run, and copies the scene files into the
// scenes folder, which holds nothing else then; a log of an earlier run goes too. False with
// the reason in *error.
bool PrepareGameFolder(const std::string& outDir, const GameFolderContents& contents,
                       std::string* error);

// Writes the settings file and tail as one file at `to`.
bool WriteSettings(const GameFolderContents& contents, const std::string& to, std::string* error);

// Creates a folder and any folders above it that are missing; false with the reason in *error.
bool MakeFolders(const std::string& path, std::string* error);

}  // namespace campsim
