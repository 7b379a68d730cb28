#pragma once

// camp_sim --check over files and folders: the scenes read as the plugin reads its scenes
// folder, beside the built-in camp and with the settings file a player gives it, and what they
// do to one another that no file alone shows: a name taken twice, two prompts on one ped that
// take one control, more scenes than the plugin plays. Also what camp_sim --scene tells at its
// end: which scenes played and which the plugin skipped.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "scene_file/scene_file.h"
#include "script/scenes.h"
#include "settings/settings.h"
#include "sim/scene_check/scene_check.h"

namespace campsim {

// What the plugin does with a scene file, the rules of src/script/read_scenes.cpp.
enum class SceneFate : uint8_t {
  kPlays,
  kUnreadable,  // the file cannot be read
  kError,       // refused for an error, which the plugin logs
  kNameTaken,   // another scene read before it, or the camp, has its name
  kTurnedOff,   // by [Scenes] Off
  kNoRoom,      // the plugin already plays as many scenes as it can
};

struct SceneAsRead {
  std::string path;      // UTF-8
  std::string fileName;  // its last part, as the plugin's log names it
  SceneFate fate = SceneFate::kUnreadable;
  std::string takenBy;  // kNameTaken: the file whose scene has the name
  CheckedSceneFile checked;
};

struct ScenesAsRead {
  Settings settings;
  std::string settingsName;     // the settings file's name for messages; empty: none given
  std::unique_ptr<Scene> camp;  // the built-in camp with the settings laid over it
  bool campPlays = false;
  std::vector<SceneAsRead> files;  // in the order the plugin reads them
  size_t notListed = 0;            // files beyond the most the plugin lists in one folder
};

// The scene files the paths name: a file as it is, a folder as the plugin reads its scenes
// folder (every .toml directly in it). All of them in the order the plugin would read them from
// one folder: by name. False, with what and where in *error, for a path that is neither.
bool SceneFilesOf(const std::vector<std::string>& paths, std::vector<std::string>* files,
                  size_t* notListed, std::string* error);

// The settings the plugin would read from the file at path (empty: no file, the defaults), with
// `tail` read after its text; each problem printed to out as the plugin logs it. False when the
// file cannot be read.
bool ReadSettingsAsPlugin(const std::string& path, const std::string& tail, Settings* settings,
                          std::ostream& out);

// Reads the files as the plugin would, in order, and checks each as CheckOneSceneFile does,
// printing its messages to out. The built-in camp, with these settings laid over it, is what
// the plugin's settings record (gSettings) then holds: the camp's prompts point into it.
void ReadScenesAsPlugin(const std::vector<std::string>& files, const Settings& settings,
                        const GameNameLists& lists, ScenesAsRead* read, std::ostream& out,
                        int32_t shownLanguage = kNoLanguageShown);

// Prints a warning for each clash among the scenes read; returns how many.
int WarnOfScenesTogether(const ScenesAsRead& read, const GameNameLists& lists, std::ostream& out);

// camp_sim --check PATH...: each file's messages and warnings (and its texts in shownLanguage,
// when given), then the warnings of the scenes together. The exit status: 2 when a path or the
// settings file cannot be read, 1 when the plugin would skip a scene for an error, 0 otherwise.
int CheckScenes(const std::vector<std::string>& paths, const std::string& settingsPath,
                const std::string& gameNamesDir, std::ostream& out,
                int32_t shownLanguage = kNoLanguageShown);

// Which scenes play and which do not, and why, one a line after `prefix`; true when the plugin
// skips one (an error, a name taken, no room; a scene turned off is the player's choice).
bool TellScenesPlayed(const ScenesAsRead& read, const std::string& prefix, std::ostream& out);

}  // namespace campsim
