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

// Unicode's table of well-formed UTF-8 byte sequences (chapter 3): per range of lead bytes, the
// number of bytes that follow and the range of the first of them; the others are 80 to BF.
struct LeadBytes {
  unsigned char first, last;
  size_t following;
  unsigned char low, high;
};
constexpr LeadBytes kWellFormed[] = {
    {0x00, 0x7F, 0, 0, 0},       {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x80, 0xBF}, {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x90, 0xBF}, {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

bool IsUtf8(const unsigned char* text, size_t size) {
  for (size_t i = 0; i < size;) {
    const LeadBytes* lead = nullptr;
    for (const LeadBytes& row : kWellFormed)
      if (text[i] >= row.first && text[i] <= row.last) lead = &row;
    if (lead == nullptr || size - i <= lead->following) return false;
    for (size_t k = 1; k <= lead->following; ++k) {
      const unsigned char low = k == 1 ? lead->low : 0x80, high = k == 1 ? lead->high : 0xBF;
      if (text[i + k] < low || text[i + k] > high) return false;
    }
    i += lead->following + 1;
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
