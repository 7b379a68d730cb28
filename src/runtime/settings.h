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
};

extern Settings gSettings;
