#pragma once

// Text forms of recorded events: the readable dump line (raw words where they help) and the
// normalised trace line (no pointer values, so runs in different processes compare equal).

#include <string>

#include "sim/event.h"

namespace sim {

std::string DumpLine(const Event& event);
std::string TraceLine(const Event& event);

}  // namespace sim
