/*
 * Holds the live settings, constant-initialised to the defaults, and writes one of them as text
 * according to its key's kind.
 */
#include "runtime/settings.h"

#include <cstdio>

#include "runtime/settings_values.h"

constinit Settings gSettings = DefaultSettings();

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
  }
  if (written < 0) written = 0;
  // snprintf returns the length the whole text needs, not what it stored: a 12-byte label with
  // capacity 8 gives 12, and the result is 7.
  return static_cast<size_t>(written) < capacity ? static_cast<size_t>(written) : capacity - 1;
}
