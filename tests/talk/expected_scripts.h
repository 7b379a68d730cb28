#pragma once

// The seven prompts and their conversations as the player must see and hear them: label,
// control, the SceneState field that keeps the handle, and every line with its speaker and its
// fixed variation or the range it is drawn from. Written out here on their own, so a line
// copied wrongly into the plugin shows up as a difference.

#include <cstdint>
#include <vector>

#include "game/types.h"
#include "scene/scene_state.h"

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
  Prompt SceneState::*field;
  std::vector<ExpectedLine> lines;
  bool closingGuard;
};

// In the order the interaction stage visits the prompts.
const std::vector<ExpectedScript>& ExpectedScripts();
const ExpectedScript& ScriptLabelled(const char* label);

}  // namespace talk
