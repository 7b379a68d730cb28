// libFuzzer: the settings reader over any bytes, as a player's file may hold anything. Traps
// unless what it leaves is a record the plugin can use (a hold time in range, every control
// name and label zero-terminated in its field and well-formed, switches true or false), no
// line gave more than one problem, and every problem's message is text a log can hold. The
// checks here are written apart from the reader's own.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_messages.h"
#include "settings/settings_values.h"
#include "well_formed_utf8.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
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
  // A line is a value taken or a problem, but for a control the game's list lacks: both.
  Require(summary.unknownControls <= summary.valuesApplied);
  Require(summary.unknownControls <= summary.problems);
  Require(summary.valuesApplied + summary.problems <= summary.lines + summary.unknownControls);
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
