#pragma once

// The player of a preview without a scenario: after whatever the default scenario does, they
// visit the talker of each modder's scene that plays and hold each of its prompts once, so every
// conversation of the scenes is heard without writing a scenario file.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/scenario/scenario.h"
#include "sim/scene_check/scenes_together.h"

namespace campsim {

// The visits as scenario actions from fromMs on, each scene's in the order the plugin reads the
// scenes, every one before endMs. A scene whose talker no character of the cast is, or whose
// visit would not end in time, is left out with a note in *notes saying why.
std::vector<Action> SceneVisits(const ScenesAsRead& scenes, const Cast& cast, uint64_t fromMs,
                                uint64_t endMs, std::vector<std::string>* notes);

// The actions as the lines of a scenario file ("at 0:27:00 target reader").
std::string ActionLines(const std::vector<Action>& actions);

}  // namespace campsim
