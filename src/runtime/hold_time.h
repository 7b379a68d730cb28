#pragma once

#include <cstdint>

// How long a prompt is held, in ms, wherever it is set (the settings, a scene file). The game's
// prompt hold is 700 ms; a tenth of a second is still a deliberate hold and ten seconds is as
// long as a player would keep a button down.
constexpr int32_t kMinHoldMs = 100;
constexpr int32_t kMaxHoldMs = 10000;
