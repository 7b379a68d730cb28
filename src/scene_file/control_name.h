#pragma once

// Whether text is a control name as the game spells it, by the one rule the settings use too.
// A file of its own: the settings' header and the talk definitions each name a hold-time bound
// of their own, so no file can include both.

#include <string_view>

bool IsGameControlName(std::string_view text);
