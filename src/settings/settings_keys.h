#pragma once

// Every key of the settings file as one row of data: where it stands, what kind of value it
// takes and within which bounds, its default as a player would write it, and the field of
// Settings it sets. Parsing, checking, the defaults and the messages all read this table.

#include <cstdint>

#include "runtime/hold_time.h"
#include "settings/settings.h"

enum class SettingKind : uint8_t {
  kSwitch,       // true or false (also 1/0, yes/no, on/off, in any case)
  kWholeNumber,  // decimal, from low to high
  kControlName,  // INPUT_ then capital letters, digits and underscores
  kLabel,        // UTF-8 text without control characters
  kSceneNames,   // scene names (letters, digits, _ and -) separated by commas; may be empty
};

struct SettingKey {
  const char* section;
  const char* key;
  SettingKind kind;
  int32_t low = 0;   // whole numbers only
  int32_t high = 0;  // whole numbers only
  const char* defaultText;
  bool Settings::*flag = nullptr;           // switches
  int32_t Settings::*number = nullptr;      // whole numbers
  SettingsPrompt prompt = kPromptLongTime;  // control names and labels
};

// One maker per kind keeps each row on one line.
constexpr SettingKey SwitchKey(const char* section, const char* key, const char* defaultText,
                               bool Settings::*flag) {
  return {.section = section,
          .key = key,
          .kind = SettingKind::kSwitch,
          .defaultText = defaultText,
          .flag = flag};
}
constexpr SettingKey NumberKey(const char* section, const char* key, int32_t low, int32_t high,
                               const char* defaultText, int32_t Settings::*number) {
  return {.section = section,
          .key = key,
          .kind = SettingKind::kWholeNumber,
          .low = low,
          .high = high,
          .defaultText = defaultText,
          .number = number};
}
constexpr SettingKey PromptTextKey(SettingKind kind, const char* key, const char* defaultText,
                                   SettingsPrompt prompt) {
  return {
      .section = "Prompts", .key = key, .kind = kind, .defaultText = defaultText, .prompt = prompt};
}
constexpr SettingKey ControlKey(const char* key, const char* defaultText, SettingsPrompt prompt) {
  return PromptTextKey(SettingKind::kControlName, key, defaultText, prompt);
}
constexpr SettingKey LabelKey(const char* key, const char* defaultText, SettingsPrompt prompt) {
  return PromptTextKey(SettingKind::kLabel, key, defaultText, prompt);
}

constexpr SettingKey SceneListKey(const char* section, const char* key) {
  return {.section = section, .key = key, .kind = SettingKind::kSceneNames, .defaultText = ""};
}

inline constexpr SettingKey kSettingKeys[] = {
    SwitchKey("Camp", "Enabled", "true", &Settings::campEnabled),
    SwitchKey("Camp", "RebuildWhenGone", "false", &Settings::rebuildWhenGone),
    NumberKey("Prompts", "HoldMs", kMinHoldMs, kMaxHoldMs, "700", &Settings::holdMs),
    ControlKey("LongTime", "INPUT_CONTEXT_Y", kPromptLongTime),
    ControlKey("Chat", "INPUT_CONTEXT_A", kPromptChat),
    ControlKey("Flirt", "INPUT_LOOK_BEHIND", kPromptFlirt),
    ControlKey("Goodbye", "INPUT_SADDLE_TRANSFER", kPromptGoodbye),
    ControlKey("Empathy", "INPUT_INTERACT_HORSE_BRUSH", kPromptEmpathy),
    ControlKey("Greet", "INPUT_INTERACT_HORSE_FEED", kPromptGreet),
    ControlKey("Seduce", "INPUT_FRONTEND_RIGHT_AXIS_Y", kPromptSeduce),
    LabelKey("LongTimeLabel", "Long time", kPromptLongTime),
    LabelKey("ChatLabel", "Chat", kPromptChat),
    LabelKey("FlirtLabel", "Flirt", kPromptFlirt),
    LabelKey("GoodbyeLabel", "Goodbye", kPromptGoodbye),
    LabelKey("EmpathyLabel", "Empathy", kPromptEmpathy),
    LabelKey("GreetLabel", "Greet", kPromptGreet),
    LabelKey("SeduceLabel", "Seduce", kPromptSeduce),
    SwitchKey("Log", "Enabled", "true", &Settings::logEnabled),
    SceneListKey("Scenes", "Off"),
    SwitchKey("Scenes", "Watch", "true", &Settings::watchScenes),
};

constexpr int kSettingKeyCount = sizeof kSettingKeys / sizeof kSettingKeys[0];
