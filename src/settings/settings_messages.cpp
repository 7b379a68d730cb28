#include "settings/settings_messages.h"

#include <cstdio>

#include "text/utf8.h"

namespace {

// A message being written into a caller's buffer; what does not fit is dropped.
struct MessageText {
  char* out;
  size_t capacity;
  size_t size;
};

void Append(MessageText& message, TextSpan text) {
  for (size_t i = 0; i < text.size && message.size + 1 < message.capacity; ++i)
    message.out[message.size++] = text.text[i];
  if (message.capacity > 0) message.out[message.size] = '\0';
}

void Append(MessageText& message, const char* text) { Append(message, Span(text)); }

void AppendNumber(MessageText& message, unsigned long long number) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llu", number);
  Append(message, digits);
}

// Text as written, readable whatever it holds: bytes that are not printable UTF-8 are written as
// \xNN, so the log stays text. Returns false when the text was longer than shown.
bool AppendEscaped(MessageText& message, TextSpan text) {
  const size_t shown = text.size < kMaxShownValueBytes ? text.size : kMaxShownValueBytes;
  for (size_t i = 0; i < shown;) {
    const Utf8Char c = ReadUtf8Char(text.text + i, shown - i);
    if (c.size == 0 || IsControlCharacter(c.codePoint)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text.text[i]));
      Append(message, escaped);
      ++i;
    } else {
      Append(message, TextSpan{text.text + i, c.size});
      i += c.size;
    }
  }
  return shown == text.size;
}

// A section or key name as written.
void AppendName(MessageText& message, TextSpan text) {
  if (!AppendEscaped(message, text)) Append(message, "...");
}

// A value or line in quotes; a long one is cut, with its length said.
void AppendShown(MessageText& message, TextSpan text) {
  Append(message, "\"");
  if (AppendEscaped(message, text)) {
    Append(message, "\"");
    return;
  }
  Append(message, "...\" (");
  AppendNumber(message, text.size);
  Append(message, " bytes)");
}

void AppendExpectation(MessageText& message, const SettingKey& key) {
  char expectation[160] = "";
  switch (key.kind) {
    case SettingKind::kSwitch:
      std::snprintf(expectation, sizeof expectation, "true or false");
      break;
    case SettingKind::kWholeNumber:
      std::snprintf(expectation, sizeof expectation, "a whole number from %d to %d",
                    static_cast<int>(key.low), static_cast<int>(key.high));
      break;
    case SettingKind::kControlName:
      std::snprintf(expectation, sizeof expectation,
                    "a control name (INPUT_ then capital letters, digits or underscores, at most "
                    "%zu characters)",
                    kMaxControlNameBytes);
      break;
    case SettingKind::kLabel:
      std::snprintf(expectation, sizeof expectation,
                    "a label (1 to %zu bytes of UTF-8 text without control characters)",
                    kMaxLabelBytes);
      break;
    case SettingKind::kSceneNames:
      std::snprintf(expectation, sizeof expectation,
                    "scene names (letters, digits, _ and -, at most %zu each) separated by commas, "
                    "at most %zu bytes in all, or nothing",
                    kMaxListedSceneNameBytes, kMaxSceneListBytes);
      break;
  }
  Append(message, expectation);
}

// "[Prompts] HoldMs = "fast"": the known key by its own names, an unknown one as written.
void AppendSetting(MessageText& message, const SettingsProblem& problem) {
  Append(message, "[");
  AppendName(message,
             problem.setting != nullptr ? Span(problem.setting->section) : problem.section);
  Append(message, "] ");
  AppendName(message, problem.setting != nullptr ? Span(problem.setting->key) : problem.key);
  Append(message, " = ");
  AppendShown(message, problem.text);
}

void AppendValueUsed(MessageText& message, const SettingsProblem& problem) {
  const bool quoted = problem.setting->kind == SettingKind::kLabel;
  Append(message, "; using ");
  if (quoted) Append(message, "\"");
  // An empty list is the one value that would otherwise read as nothing at all.
  Append(message, problem.valueUsed[0] == '\0' ? "no names" : problem.valueUsed);
  if (quoted) Append(message, "\"");
}

// What the problem is about: the setting, the key and value above every section, or the line.
void AppendSubject(MessageText& message, const SettingsProblem& problem) {
  switch (problem.kind) {
    case SettingsProblemKind::kBadValue:
    case SettingsProblemKind::kRepeatedKey:
    case SettingsProblemKind::kUnknownKey:
    case SettingsProblemKind::kUnknownControl:
      AppendSetting(message, problem);
      return;
    case SettingsProblemKind::kKeyBeforeSection:
      AppendName(message, problem.key);
      Append(message, " = ");
      AppendShown(message, problem.text);
      return;
    default:
      AppendShown(message, problem.text);
      return;
  }
}

// What each kind of problem says after its subject, in the order of SettingsProblemKind.
constexpr const char* kVerdicts[] = {
    " is not ",
    " repeats line ",
    " is not a setting; ignoring it",
    " is not a section of this file; ignoring it and its keys",
    " stands before any [section]; ignoring it",
    " is not a [section], a key = value or a comment; ignoring it",
    " is not a well-formed [section]; reading it as [",
    " is not a control the game is known to have (nearest known: ",
};
static_assert(sizeof kVerdicts / sizeof kVerdicts[0] ==
                  static_cast<size_t>(SettingsProblemKind::kUnknownControl) + 1,
              "one verdict per kind of problem");

}  // namespace

size_t FormatSettingsProblem(const SettingsProblem& problem, const char* fileName, char* out,
                             size_t capacity) {
  MessageText message{out, capacity, 0};
  if (capacity > 0) out[0] = '\0';
  Append(message, fileName);
  Append(message, " line ");
  AppendNumber(message, problem.line);
  Append(message, ": ");
  AppendSubject(message, problem);
  Append(message, kVerdicts[static_cast<size_t>(problem.kind)]);
  switch (problem.kind) {
    case SettingsProblemKind::kBadValue:
      AppendExpectation(message, *problem.setting);
      AppendValueUsed(message, problem);
      break;
    case SettingsProblemKind::kRepeatedKey:
      AppendNumber(message, problem.firstLine);
      Append(message, ", which counts");
      AppendValueUsed(message, problem);
      break;
    case SettingsProblemKind::kMalformedSection:
      AppendName(message, problem.section);
      Append(message, "]");
      break;
    case SettingsProblemKind::kUnknownControl:
      Append(message, problem.nearestKnown != nullptr ? problem.nearestKnown : "none");
      Append(message, "); used as written");
      break;
    default:
      break;
  }
  return message.size;
}
