#pragma once

// One line of text per problem of a settings file, for the log: where (file and line), what
// was written, what is wrong with it and what the plugin does instead, e.g.
//   CampScene.ini line 12: [Prompts] HoldMs = "fast" is not a whole number from 100 to 10000;
//   using 700

#include <cstddef>

#include "settings/settings_file.h"

// Room for any message: the file's name, the shown part of a value with every byte escaped,
// and the longest label in use.
constexpr size_t kMaxSettingsMessageBytes = 1024;

// A value longer than this is shown cut, with its length.
constexpr size_t kMaxShownValueBytes = 48;

// Writes the message, zero-terminated and cut to fit, and returns its length.
size_t FormatSettingsProblem(const SettingsProblem& problem, const char* fileName, char* out,
                             size_t capacity);
