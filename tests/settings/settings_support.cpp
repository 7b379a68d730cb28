/*
 * Supplies the expected values of the settings tests and runs the reader whose results are held
 * against them. One table of prompt keys, controls and labels feeds the defaults, the description
 * and the setter by name, so the three share one prompt order. A parse starts from those defaults,
 * lets the reader overwrite them, and gathers the reported problems as records and as text. Files
 * are read as raw bytes, and the log and name-list readers build on the line splitter above that.
 */
#include "settings_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "settings/settings_messages.h"

namespace settings_test {

namespace {

// The strict comparison leaves room for the terminator: 8 bytes take at most 7 characters. A
// longer text fails the test and leaves out unchanged, but the assertion returns from this helper
// only, so the caller runs on.
void CopyText(char* out, size_t capacity, const std::string& text) {
  ASSERT_LT(text.size(), capacity) << text;
  std::memcpy(out, text.c_str(), text.size() + 1);
}

// A row's position is its index in Settings::prompts, so the rows must keep that order. The
// label's key has no column: it is the key with "Label" added, as in "ChatLabel".
struct PromptNames {
  const char* key;
  const char* control;
  const char* label;
};

// The players' defaults as the README and the shipped settings file state them.
constexpr PromptNames kPrompts[kSettingsPromptCount] = {
    {"LongTime", "INPUT_CONTEXT_Y", "Long time"},
    {"Chat", "INPUT_CONTEXT_A", "Chat"},
    {"Flirt", "INPUT_LOOK_BEHIND", "Flirt"},
    {"Goodbye", "INPUT_SADDLE_TRANSFER", "Goodbye"},
    {"Empathy", "INPUT_INTERACT_HORSE_BRUSH", "Empathy"},
    {"Greet", "INPUT_INTERACT_HORSE_FEED", "Greet"},
    {"Seduce", "INPUT_FRONTEND_RIGHT_AXIS_Y", "Seduce"},
};

}  // namespace

Settings ExpectedDefaults() {
  Settings settings{};
  settings.campEnabled = true;
  settings.rebuildWhenGone = false;
  settings.holdMs = 700;
  settings.logEnabled = true;
  settings.watchScenes = true;
  for (int i = 0; i < kSettingsPromptCount; ++i) {
    CopyText(settings.prompts[i].control, sizeof settings.prompts[i].control, kPrompts[i].control);
    CopyText(settings.prompts[i].label, sizeof settings.prompts[i].label, kPrompts[i].label);
  }
  return settings;
}

// A field left out here would make differing records look equal, so a new field needs its line.
// Switches print as 1 or 0.
std::string Describe(const Settings& settings) {
  std::ostringstream out;
  out << "[Camp] Enabled " << settings.campEnabled << "\n"
      << "[Camp] RebuildWhenGone " << settings.rebuildWhenGone << "\n"
      << "[Prompts] HoldMs " << settings.holdMs << "\n";
  for (int i = 0; i < kSettingsPromptCount; ++i) {
    out << "[Prompts] " << kPrompts[i].key << " " << settings.prompts[i].control << "\n"
        << "[Prompts] " << kPrompts[i].key << "Label " << settings.prompts[i].label << "\n";
  }
  out << "[Log] Enabled " << settings.logEnabled << "\n"
      << "[Scenes] Off " << settings.scenesOff << "\n"
      << "[Scenes] Watch " << settings.watchScenes << "\n";
  return out.str();
}

void SetByName(Settings& settings, const std::string& section, const std::string& key,
               const std::string& value) {
  // Only the exact text "true" switches on; "True" and "1" both count as off.
  const bool on = value == "true";
  if (section == "Camp" && key == "Enabled") {
    settings.campEnabled = on;
  } else if (section == "Camp" && key == "RebuildWhenGone") {
    settings.rebuildWhenGone = on;
  } else if (section == "Scenes" && key == "Watch") {
    settings.watchScenes = on;
  } else if (section == "Log" && key == "Enabled") {
    settings.logEnabled = on;
  } else if (section == "Prompts" && key == "HoldMs") {
    settings.holdMs = std::atoi(value.c_str());
  } else {
    for (int i = 0; i < kSettingsPromptCount; ++i) {
      PromptSettings& prompt = settings.prompts[i];
      // Returning the void call ends the function, so the failure below the loop is reached only
      // when no prompt matched.
      if (key == kPrompts[i].key) return CopyText(prompt.control, sizeof prompt.control, value);
      if (key == std::string(kPrompts[i].key) + "Label")
        return CopyText(prompt.label, sizeof prompt.label, value);
    }
    ADD_FAILURE() << "no setting [" << section << "] " << key;
  }
}

ParseResult Parse(const std::string& text) {
  ParseResult result{};
  // The reader writes into this record, so a key the text leaves out keeps its default.
  result.settings = ExpectedDefaults();
  // Captures nothing: the result arrives through the context pointer, which is the last argument
  // of the call below.
  const auto collect = [](const SettingsProblem& problem, void* context) {
    auto& out = *static_cast<ParseResult*>(context);
    char message[kMaxSettingsMessageBytes];
    FormatSettingsProblem(problem, "CampScene.ini", message, sizeof message);
    out.messages.push_back(message);
    out.problems.push_back(problem);
  };
  result.summary = ParseSettingsFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                     result.settings, collect, &result);
  return result;
}

std::vector<std::string> GameNames(const std::string& path) {
  std::vector<std::string> names;
  for (const std::string& line : ReadLines(path)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      // A bad line fails the test without ending the loop, so one run names each of them.
      ADD_FAILURE() << path << ": no tab in \"" << line << "\"";
      continue;
    }
    names.push_back(line.substr(tab + 1));
  }
  if (names.empty()) ADD_FAILURE() << path << ": no names read";
  return names;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "camp_settings_XXXXXX").string();
  // mkdtemp writes the unique name over the six X's in place, so the path is taken from the buffer
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // With an error code the removal reports a file system error there instead of throwing out of
  // the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadWholeFile(path));
  for (std::string line; std::getline(in, line);) {
    // The bytes come unconverted, so a Windows line end leaves its '\r' here: "a\r\nb\n" gives "a"
    // and "b".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> LogTexts(const std::string& path) {
  static const std::regex kStamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
  std::vector<std::string> texts;
  for (const std::string& line : ReadLines(path))
    texts.push_back(std::regex_replace(line, kStamp, ""));
  return texts;
}

// 'A' (0x0041) becomes 00 41 in big-endian order and 41 00 in little-endian; a surrogate pair
// passes as its two units.
std::string Utf16WithMark(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace settings_test
