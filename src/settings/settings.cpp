/*
 * Keeps the settings record and reads whichever Settings it is handed: which scenes are off, and
 * how a value is spelt. Names are matched inside the comma-separated list itself, without a copy.
 * Values are cut to the caller's buffer.
 */
#include "settings/settings.h"

#include <cstdio>

#include "settings/settings_values.h"

constinit Settings gSettings = DefaultSettings();

namespace {

// The names as a player writes them: a comma and a space between two.
int FormatSceneNames(const char* names, char* out, size_t capacity) {
  // Each write leaves a byte for the final zero, so capacity must be at least 1, which
  // FormatSettingValue ensures.
  size_t written = 0;
  for (const char* c = names; *c != '\0' && written + 1 < capacity; ++c) {
    out[written++] = *c;
    if (*c == ',' && written + 1 < capacity) out[written++] = ' ';
  }
  out[written] = '\0';
  return static_cast<int>(written);
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

bool SceneTurnedOff(const Settings& settings, const char* sceneName) {
  const char* item = settings.scenesOff;
  while (*item != '\0') {
    size_t i = 0;
    while (sceneName[i] != '\0' && FoldAscii(sceneName[i]) == FoldAscii(item[i])) ++i;
    // Both names must end together: "camp" against "camping,inn" stops at i = 4 on 'i', so it is
    // no match and the walk moves on to "inn".
    if (sceneName[i] == '\0' && (item[i] == ',' || item[i] == '\0')) return true;
    while (*item != ',' && *item != '\0') ++item;
    if (*item == ',') ++item;
  }
  return false;
}

bool CampTurnedOn(const Settings& settings) {
  return settings.campEnabled && !SceneTurnedOff(settings, kCampSceneName);
}

size_t FormatSettingValue(const SettingKey& key, const Settings& settings, char* out,
                          size_t capacity) {
  if (capacity == 0) return 0;
  int written = 0;
  switch (key.kind) {
    case SettingKind::kSwitch:
      written = std::snprintf(out, capacity, "%s", settings.*key.flag ? "true" : "false");
      break;
    case SettingKind::kWholeNumber:
      written = std::snprintf(out, capacity, "%d", static_cast<int>(settings.*key.number));
      break;
    case SettingKind::kControlName:
      written = std::snprintf(out, capacity, "%s", settings.prompts[key.prompt].control);
      break;
    case SettingKind::kLabel:
      written = std::snprintf(out, capacity, "%s", settings.prompts[key.prompt].label);
      break;
    case SettingKind::kSceneNames:
      written = FormatSceneNames(settings.scenesOff, out, capacity);
      break;
  }
  if (written < 0) written = 0;
  // snprintf returns the length it needed, not what it wrote: "false" in 4 bytes gives 5, while
  // out holds "fal", so 3 is returned.
  return static_cast<size_t>(written) < capacity ? static_cast<size_t>(written) : capacity - 1;
}
