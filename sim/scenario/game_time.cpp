/*
 * Turns game time into milliseconds and back. ParseGameTime walks the text with one position that
 * ReadNumber and Expect move on, and writes the result only when the whole text fits the form.
 */
#include "sim/scenario/game_time.h"

#include <cinttypes>
#include <cstdio>

namespace campsim {
namespace {

// Reads digits at text[*at..]; false when there are none or more than maxDigits.
bool ReadNumber(const std::string& text, size_t* at, size_t maxDigits, uint64_t* value) {
  size_t start = *at;
  *value = 0;
  // Takes every digit, even beyond maxDigits: an overlong number may wrap, but its digit count
  // then refuses it.
  while (*at < text.size() && text[*at] >= '0' && text[*at] <= '9') {
    *value = *value * 10 + static_cast<uint64_t>(text[*at] - '0');
    ++*at;
  }
  size_t digits = *at - start;
  return digits > 0 && digits <= maxDigits;
}

bool Expect(const std::string& text, size_t* at, char c) {
  if (*at >= text.size() || text[*at] != c) return false;
  ++*at;
  return true;
}

}  // namespace

bool ParseGameTime(const std::string& text, uint64_t* ms) {
  size_t at = 0;
  uint64_t hours = 0, minutes = 0, seconds = 0, millis = 0;
  if (!ReadNumber(text, &at, 4, &hours) || !Expect(text, &at, ':')) return false;
  if (!ReadNumber(text, &at, 2, &minutes) || !Expect(text, &at, ':')) return false;
  if (!ReadNumber(text, &at, 2, &seconds)) return false;
  if (at < text.size()) {
    size_t fractionStart = at + 1;
    if (!Expect(text, &at, '.') || !ReadNumber(text, &at, 3, &millis)) return false;
    // Digits are read as a whole number, so short fractions are scaled up: ".5" is 5, then 50,
    // then 500.
    for (size_t digits = at - fractionStart; digits < 3; ++digits) millis *= 10;
  }
  if (at != text.size() || minutes >= 60 || seconds >= 60) return false;
  *ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + millis;
  return true;
}

std::string FormatGameTime(uint64_t ms) {
  char text[40];
  // 3723450 gives 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 450.
  std::snprintf(text, sizeof text, "%" PRIu64 ":%02" PRIu64 ":%02" PRIu64 ".%03" PRIu64,
                ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return text;
}

}  // namespace campsim
