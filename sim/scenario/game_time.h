#pragma once

// Game time as the scenario files and the event lines write it: H:MM:SS with optional
// milliseconds (H:MM:SS.mmm).

#include <cstdint>
#include <string>

namespace campsim {

// False when the text is not a time of that form (minutes and seconds below 60).
bool ParseGameTime(const std::string& text, uint64_t* ms);
// "1:02:03.450"; hours are not padded.
std::string FormatGameTime(uint64_t ms);

}  // namespace campsim
