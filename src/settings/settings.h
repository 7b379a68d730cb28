#pragma once

// What a player may change without rebuilding the plugin. The values live in one record,
// gSettings, which holds the defaults until a settings file has been read; the defaults are the
// behaviour the plugin had before it read any file, so a missing file changes nothing.

#include <cstddef>
#include <cstdint>

// The prompts in the order the game's prompts are created and their blocks run.
enum SettingsPrompt : uint8_t {
  kPromptLongTime,
  kPromptChat,
  kPromptFlirt,
  kPromptGoodbye,
  kPromptEmpathy,
  kPromptGreet,
  kPromptSeduce,
  kSettingsPromptCount
};

// Bounds of the texts, in bytes without the terminating zero. The game's control names are far
// shorter than kMaxControlNameBytes; a label longer than kMaxLabelBytes would not fit a prompt.
constexpr size_t kMaxControlNameBytes = 63;
constexpr size_t kMaxLabelBytes = 127;
// As long as a scene's name may be.
constexpr size_t kMaxListedSceneNameBytes = 31;
// Scene names turned off, as the file lists them: room for every scene the plugin can hold and
// for as many more that a player keeps listed while a scene is out of the folder.
constexpr size_t kMaxSceneListBytes = 255;
// The longest value of any key, as the log and the messages write it.
constexpr size_t kMaxSettingValueBytes = kMaxSceneListBytes;
static_assert(kMaxSettingValueBytes >= kMaxLabelBytes &&
              kMaxSettingValueBytes >= kMaxControlNameBytes);

struct PromptSettings {
  char control[kMaxControlNameBytes + 1];  // "INPUT_..." as the game spells it
  char label[kMaxLabelBytes + 1];          // UTF-8, shown on the prompt as written
};

struct Settings {
  bool campEnabled;
  bool rebuildWhenGone;
  int32_t holdMs;
  bool logEnabled;
  PromptSettings prompts[kSettingsPromptCount];
  // The names of the scenes not to play, separated by single commas without spaces; empty when
  // every scene plays. The built-in camp's name, camp, turns it off as [Camp] Enabled does.
  char scenesOff[kMaxSceneListBytes + 1];
  // Whether the scenes folder is followed while the game runs: a scene file added, saved or
  // removed plays, replaces its scene or ends it within two seconds.
  bool watchScenes;
};

extern Settings gSettings;

// The name the built-in camp is listed under in [Scenes] Off.
constexpr const char* kCampSceneName = "camp";

// Whether the settings turn off the scene of that name (names are matched in any case).
bool SceneTurnedOff(const Settings& settings, const char* sceneName);

// Whether the built-in camp is to be played: [Camp] Enabled and not listed in [Scenes] Off.
bool CampTurnedOn(const Settings& settings);
