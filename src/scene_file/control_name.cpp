/*
 * Passes the text's pointer and length to the settings' own IsControlName.
 */
#include "scene_file/control_name.h"

#include "settings/settings_values.h"

bool IsGameControlName(std::string_view text) {
  return IsControlName(TextSpan{text.data(), text.size()});
}
