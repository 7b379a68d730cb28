#pragma once

// The game's languages, by the number the game's language native answers: a text a player sees
// may be written in several, and the plugin shows the one the game speaks.

#include <cstdint>

constexpr int32_t kLanguageCount = 13;
constexpr int32_t kEnglish = 0;

// The codes a scene file writes, in the game's order.
constexpr const char* kLanguageCodes[kLanguageCount] = {
    "en", "fr", "de", "it", "es", "pt", "pl", "ru", "ko", "zh-tw", "ja", "es-mx", "zh-cn"};
