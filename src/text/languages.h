#pragma once

// The game's languages, by the number the game's language native answers: a text a player sees
// may be written in several, and the plugin shows the one the game speaks.

#include <cstdint>
#include <string_view>

constexpr int32_t kLanguageCount = 13;
constexpr int32_t kEnglish = 0;

// The codes a scene file writes, in the game's order.
constexpr const char* kLanguageCodes[kLanguageCount] = {
    "en", "fr", "de", "it", "es", "pt", "pl", "ru", "ko", "zh-tw", "ja", "es-mx", "zh-cn"};

// The game's number of the language a code names; -1 for a code that names none. Codes are
// written as the list has them: "zh-TW" is none.
constexpr int32_t LanguageOfCode(std::string_view code) {
  for (int32_t i = 0; i < kLanguageCount; ++i)
    if (code == kLanguageCodes[i]) return i;
  return -1;
}
