#pragma once

// camp_sim --check: a scene file checked before the game. First exactly what the plugin would
// log of it; then, beyond what the plugin can know, a warning for each model, scenario, prop
// set, control and weather type that is not in the game's lists (data/game-names), with the
// nearest known name, for a character, object or prop set placed far from the rest of its
// scene, and for a routine state whose hours never come while its scene is there. The
// lists are incomplete and a scene may be wide, so a warning never refuses a scene.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "scene_file/scene_file.h"
#include "sim/scene_check/game_name_files.h"

namespace campsim {

// Further than this from the middle of its scene, a character, object or prop set is most
// likely a mistyped coordinate: a scene is a place the player takes in at a glance.
constexpr double kFarFromSceneMetres = 300.0;

// The lists the checker warns against, read once from a folder like data/game-names.
struct GameNameLists {
  GameNames models{"ped model"};
  GameNames scenarios{"scenario"};
  GameNames propsets{"prop set"};
  GameNames controls{"control"};
  GameNames weathers{"weather type"};
};
void LoadGameNameLists(const std::string& gameNamesDir, GameNameLists& lists);

// --check --language: the language whose texts the checker shows, an index of kLanguageCodes;
// without one it shows none.
constexpr int32_t kNoLanguageShown = -1;

// One file checked alone: status 0 (reads, warnings or not), 1 (the plugin would skip it for
// an error) or 2 (cannot be read). The scene and the file's bytes are kept when it reads.
struct CheckedSceneFile {
  int status = 2;
  std::string bytes;
  std::unique_ptr<SceneFile> file;  // null unless status is 0
};
// With a language shown, the file is read in it and the texts a player sees (prompts' labels and
// prompt names) are printed as the players of that language see them.
CheckedSceneFile CheckOneSceneFile(const std::filesystem::path& path, const GameNameLists& lists,
                                   std::ostream& out, int32_t shownLanguage = kNoLanguageShown);

// Where "text" first stands in quotes in bytes, as " line L, column C" (empty when it does not).
std::string PlaceOf(const std::string& bytes, const std::string& text);

// Prints the messages and warnings for the scene file at path to out; the lists are read from
// gameNamesDir. Returns the exit status: 1 when the plugin would skip the scene, 0 otherwise
// (warnings or not), 2 when the file cannot be read.
int CheckSceneFile(const std::string& path, const std::string& gameNamesDir, std::ostream& out,
                   int32_t shownLanguage = kNoLanguageShown);

}  // namespace campsim
