#include "settings/settings_file.h"

#include <cstring>

#include "text/game_names.h"
#include "text/nearest_name.h"

namespace {

// The characters C's isspace takes in its default locale, which INI readers trim.
constexpr bool IsIniSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

TextSpan Trim(TextSpan text) {
  while (text.size > 0 && IsIniSpace(text.text[0])) {
    ++text.text;
    --text.size;
  }
  while (text.size > 0 && IsIniSpace(text.text[text.size - 1])) --text.size;
  return text;
}

TextSpan Slice(TextSpan text, size_t from, size_t to) { return {text.text + from, to - from}; }

size_t Find(TextSpan text, char wanted) {
  for (size_t i = 0; i < text.size; ++i)
    if (text.text[i] == wanted) return i;
  return text.size;
}

// A ; counts as a comment only after a space or tab, so a label may hold "a;b".
TextSpan WithoutInlineComment(TextSpan text) {
  for (size_t i = 1; i < text.size; ++i)
    if (text.text[i] == ';' && (text.text[i - 1] == ' ' || text.text[i - 1] == '\t'))
      return Slice(text, 0, i);
  return text;
}

bool IsComment(TextSpan text) {
  return text.size > 0 && (text.text[0] == ';' || text.text[0] == '#');
}

// The canonical name of a section the file has, or nullptr.
const char* KnownSection(TextSpan name) {
  for (const SettingKey& key : kSettingKeys)
    if (EqualsIgnoringCase(name, key.section)) return key.section;
  return nullptr;
}

// Sections are compared by their text: two rows' equal literals need not share one address,
// and under mingw-w64 they do not.
int FindKey(const char* section, TextSpan name) {
  for (int i = 0; i < kSettingKeyCount; ++i)
    if (std::strcmp(kSettingKeys[i].section, section) == 0 &&
        EqualsIgnoringCase(name, kSettingKeys[i].key))
      return i;
  return -1;
}

struct Reader {
  Settings& settings;
  SettingsProblemSink sink;
  void* context;
  SettingsReadSummary summary;
  uint32_t firstLine[kSettingKeyCount];
  bool inSection;
  TextSpan sectionWritten;
  const char* section;  // canonical name; nullptr in a section the file does not have
};

void Report(Reader& reader, SettingsProblemKind kind, uint32_t line, TextSpan key, TextSpan text,
            int keyIndex = -1, const char* nearestKnown = nullptr) {
  SettingsProblem problem{};
  problem.nearestKnown = nearestKnown;
  problem.kind = kind;
  problem.line = line;
  problem.section = reader.sectionWritten;
  problem.key = key;
  problem.text = text;
  if (keyIndex >= 0) {
    problem.setting = &kSettingKeys[keyIndex];
    problem.firstLine = reader.firstLine[keyIndex];
    FormatSettingValue(*problem.setting, reader.settings, problem.valueUsed,
                       sizeof problem.valueUsed);
  }
  ++reader.summary.problems;
  if (reader.sink != nullptr) reader.sink(problem, reader.context);
}

// A control the game's list lacks binds a prompt to nothing if it is misspelt, but the list is
// incomplete, so it stays in use and the log says what it is probably meant to be.
void CheckKnownControl(Reader& reader, uint32_t line, TextSpan key, TextSpan value, int keyIndex) {
  if (FindName(kKnownControls, value.text, value.size) != nullptr) return;
  ++reader.summary.unknownControls;
  Report(reader, SettingsProblemKind::kUnknownControl, line, key, value, keyIndex,
         FindNearestName(kKnownControls, value.text, value.size).name);
}

void ReadSectionLine(Reader& reader, uint32_t line, TextSpan text) {
  const size_t close = Find(text, ']');
  TextSpan name = Trim(Slice(text, 1, close));
  if (close == text.size) name = Trim(WithoutInlineComment(name));
  const TextSpan after = close < text.size ? Trim(Slice(text, close + 1, text.size)) : TextSpan{};
  const bool wellFormed = close < text.size && (after.size == 0 || IsComment(after));
  reader.inSection = true;
  reader.sectionWritten = name;
  reader.section = KnownSection(name);
  // A section the file does not have is the larger fault: its keys will all be skipped.
  if (reader.section == nullptr) {
    Report(reader, SettingsProblemKind::kUnknownSection, line, {}, text);
  } else if (!wellFormed) {
    Report(reader, SettingsProblemKind::kMalformedSection, line, {}, text);
  }
}

void ReadKeyLine(Reader& reader, uint32_t line, TextSpan text) {
  const size_t equals = Find(text, '=');
  const TextSpan key = Trim(Slice(text, 0, equals));
  if (equals == text.size || key.size == 0) {
    Report(reader, SettingsProblemKind::kNotASetting, line, {}, text);
    return;
  }
  const TextSpan value = Trim(WithoutInlineComment(Slice(text, equals + 1, text.size)));
  if (!reader.inSection) {
    Report(reader, SettingsProblemKind::kKeyBeforeSection, line, key, value);
    return;
  }
  if (reader.section == nullptr) return;  // its section was reported once
  const int index = FindKey(reader.section, key);
  if (index < 0) {
    Report(reader, SettingsProblemKind::kUnknownKey, line, key, value);
  } else if (reader.firstLine[index] != 0) {
    Report(reader, SettingsProblemKind::kRepeatedKey, line, key, value, index);
  } else {
    reader.firstLine[index] = line;
    if (ApplySettingValue(kSettingKeys[index], value, reader.settings)) {
      ++reader.summary.valuesApplied;
      if (kSettingKeys[index].kind == SettingKind::kControlName)
        CheckKnownControl(reader, line, key, value, index);
    } else {
      Report(reader, SettingsProblemKind::kBadValue, line, key, value, index);
    }
  }
}

void ReadLine(Reader& reader, uint32_t line, TextSpan text) {
  text = Trim(text);
  if (text.size == 0 || IsComment(text)) return;
  if (text.text[0] == '[') {
    ReadSectionLine(reader, line, text);
  } else {
    ReadKeyLine(reader, line, text);
  }
}

}  // namespace

SettingsReadSummary ParseSettingsFile(const uint8_t* bytes, size_t size, Settings& settings,
                                      SettingsProblemSink sink, void* context) {
  const SettingsText decoded = DecodeSettingsText(bytes, size);
  Reader reader{.settings = settings,
                .sink = sink,
                .context = context,
                .summary = {},
                .firstLine = {},
                .inSection = false,
                .sectionWritten = {},
                .section = nullptr};
  reader.summary.encoding = decoded.encoding;
  const TextSpan text = decoded.utf8;
  size_t start = 0;
  while (start < text.size) {
    const size_t end = start + Find(Slice(text, start, text.size), '\n');
    ReadLine(reader, ++reader.summary.lines, Slice(text, start, end));
    start = end + 1;
  }
  return reader.summary;
}
