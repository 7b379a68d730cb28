#pragma once

// The calls that register one interaction prompt on a target, written from the game's prompt
// natives: the label shown, the control that holds it and the hold time, as a player may set
// them.

#include <cstdint>
#include <vector>

#include "expected_calls.h"

namespace expect {

std::vector<Step> PromptRegistration(const char* label, const char* control, uint32_t prompt,
                                     uint32_t target, int32_t group, int32_t holdMs);

}  // namespace expect
