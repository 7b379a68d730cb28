#pragma once

// The seven prompts and their conversations as the player must see and hear them: label,
// control, where the camp's state keeps the handle, and every line with its speaker and its
// fixed variation or the range it is drawn from. Written out here on their own, so a line
// copied wrongly into the plugin shows up as a difference.

#include <cstdint>
#include <vector>

#include "camp_state.h"
#include "game/types.h"

namespace talk {

enum class Who { Target, Player };

struct ExpectedLine {
  Who speaker;
  const char* lineName;
  bool random;
  int32_t lo;  // the fixed variation when not random
  int32_t hi;
};

struct ExpectedScript {
  const char* label;
  const char* control;
  SettingsPrompt prompt;  // where the camp keeps its handle
  std::vector<ExpectedLine> lines;
  bool closingGuard;
};

// In the order the interaction stage visits the prompts.
const std::vector<ExpectedScript>& ExpectedScripts();
const ExpectedScript& ScriptLabelled(const char* label);

}  // namespace talk
