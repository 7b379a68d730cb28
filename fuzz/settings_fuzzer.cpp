// libFuzzer: the settings reader over any bytes, as a player's file may hold anything. Traps
// unless what it leaves is a record the plugin can use (a hold time in range, every control
// name and label zero-terminated in its field and well-formed, switches true or false), no
// line gave more than one problem, and every problem's message is text a log can hold. The
// checks here are written apart from the reader's own.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/settings.h"
#include "runtime/settings_file.h"
#include "runtime/settings_messages.h"
#include "runtime/settings_values.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Well-formed UTF-8 by the table of Unicode's chapter 3, byte by byte.
bool IsUtf8(const unsigned char* text, size_t size) {
  size_t i = 0;
  while (i < size) {
    const unsigned char b = text[i];
    size_t more = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b <= 0x7F)
      more = 0;
    else if (b >= 0xC2 && b <= 0xDF)
      more = 1;
    else if (b == 0xE0)
      more = 2, low = 0xA0;
    else if (b == 0xED)
      more = 2, high = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF)
      more = 2;
    else if (b == 0xF0)
      more = 3, low = 0x90;
    else if (b == 0xF4)
      more = 3, high = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3)
      more = 3;
    else
      return false;
    for (size_t k = 1; k <= more; ++k) {
      if (i + k >= size) return false;
      const unsigned char c = text[i + k];
      if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return false;
    }
    i += more + 1;
  }
  return true;
}

// A zero within the field, and the text before it.
size_t TerminatedLength(const char* field, size_t capacity) {
  const void* zero = std::memchr(field, 0, capacity);
  Require(zero != nullptr);
  return static_cast<size_t>(static_cast<const char*>(zero) - field);
}

void RequireControlName(const char* field, size_t capacity) {
  const size_t size = TerminatedLength(field, capacity);
  Require(size > 6 && size <= 63 && std::strncmp(field, "INPUT_", 6) == 0);
  for (size_t i = 6; i < size; ++i) {
    const char c = field[i];
    Require((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  }
}

void RequireLabel(const char* field, size_t capacity) {
  const size_t size = TerminatedLength(field, capacity);
  Require(size >= 1 && size <= 127);
  const auto* bytes = reinterpret_cast<const unsigned char*>(field);
  Require(IsUtf8(bytes, size));
  for (size_t i = 0; i < size; ++i) Require(bytes[i] >= 0x20 && bytes[i] != 0x7F);
  // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
  for (size_t i = 0; i + 1 < size; ++i) Require(!(bytes[i] == 0xC2 && bytes[i + 1] <= 0x9F));
}

void RequireSwitch(bool value) {
  unsigned char byte = 0;
  std::memcpy(&byte, &value, 1);
  Require(byte == 0 || byte == 1);
}

struct Seen {
  uint32_t problems;
  uint32_t lastLine;
};

void CheckProblem(const SettingsProblem& problem, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  ++seen.problems;
  Require(problem.line > seen.lastLine);  // one problem a line, in order
  seen.lastLine = problem.line;
  char message[kMaxSettingsMessageBytes];
  const size_t size = FormatSettingsProblem(problem, "CampScene.ini", message, sizeof message);
  Require(size < sizeof message && message[size] == '\0' && std::strlen(message) == size);
  const auto* bytes = reinterpret_cast<const unsigned char*>(message);
  Require(IsUtf8(bytes, size));
  for (size_t i = 0; i < size; ++i) Require(bytes[i] >= 0x20 && bytes[i] != 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings settings = DefaultSettings();
  Seen seen{};
  const SettingsReadSummary summary = ParseSettingsFile(data, size, settings, &CheckProblem, &seen);
  Require(summary.problems == seen.problems);
  Require(summary.problems <= summary.lines);
  Require(summary.valuesApplied + summary.problems <= summary.lines);
  Require(settings.holdMs >= 100 && settings.holdMs <= 10000);
  RequireSwitch(settings.campEnabled);
  RequireSwitch(settings.rebuildWhenGone);
  RequireSwitch(settings.logEnabled);
  for (const PromptSettings& prompt : settings.prompts) {
    RequireControlName(prompt.control, sizeof prompt.control);
    RequireLabel(prompt.label, sizeof prompt.label);
  }
  return 0;
}
