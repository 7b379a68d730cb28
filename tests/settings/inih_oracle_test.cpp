// The plugin's reader against another INI reader, Debian's inih, over thousands of well-formed
// files made from a fixed seed: sections in any order and repeated, names in any case, keys
// left out, repeated or unknown, spaces and tabs around the =, comments on their own lines and
// after values, LF or CRLF, a UTF-8 mark or none, labels in several scripts. What inih reads,
// taken the way the settings file is documented (the first line of a key counts; unknown keys
// and sections are ignored and reported, and so are controls the game's list lacks), must be
// what the plugin reads.

#include <gtest/gtest.h>
#include <ini.h>
#include <strings.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "settings_support.h"

namespace {

enum class Kind { kSwitch, kNumber, kControl, kLabel };

struct OracleKey {
  const char* section;
  const char* key;
  Kind kind;
};

// The keys as the players' documentation lists them.
const OracleKey kOracleKeys[] = {
    {"Camp", "Enabled", Kind::kSwitch},         {"Camp", "RebuildWhenGone", Kind::kSwitch},
    {"Prompts", "HoldMs", Kind::kNumber},       {"Prompts", "LongTime", Kind::kControl},
    {"Prompts", "Chat", Kind::kControl},        {"Prompts", "Flirt", Kind::kControl},
    {"Prompts", "Goodbye", Kind::kControl},     {"Prompts", "Empathy", Kind::kControl},
    {"Prompts", "Greet", Kind::kControl},       {"Prompts", "Seduce", Kind::kControl},
    {"Prompts", "LongTimeLabel", Kind::kLabel}, {"Prompts", "ChatLabel", Kind::kLabel},
    {"Prompts", "FlirtLabel", Kind::kLabel},    {"Prompts", "GoodbyeLabel", Kind::kLabel},
    {"Prompts", "EmpathyLabel", Kind::kLabel},  {"Prompts", "GreetLabel", Kind::kLabel},
    {"Prompts", "SeduceLabel", Kind::kLabel},   {"Log", "Enabled", Kind::kSwitch},
    {"Scenes", "Watch", Kind::kSwitch},
};
const char* const kSections[] = {"Camp", "Prompts", "Log", "Scenes"};

// The game's controls, read from the list the plugin's own table is made from; a control
// missing from it is taken and reported.
const std::vector<std::string>& GameControls() {
  static const std::vector<std::string> controls =
      settings_test::GameNames(CAMP_SOURCE_DIR "/data/game-names/controls.tsv");
  return controls;
}

// Those a settings file can hold: the list also has one entry of two names joined by a comma.
const std::vector<std::string>& WritableGameControls() {
  static const std::vector<std::string> controls = [] {
    std::vector<std::string> writable;
    for (const std::string& control : GameControls())
      if (control.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos)
        writable.push_back(control);
    return writable;
  }();
  return controls;
}

bool IsGameControl(const std::string& name) {
  for (const std::string& control : GameControls())
    if (strcasecmp(control.c_str(), name.c_str()) == 0) return true;
  return false;
}

// What inih hands over, taken as the settings file is documented.
struct Oracle {
  Settings settings = settings_test::ExpectedDefaults();
  std::set<std::string> seen;
  int reportable = 0;  // repeated keys, unknown keys of known sections, unknown controls
};

int TakeFromInih(void* user, const char* section, const char* name, const char* value) {
  Oracle& oracle = *static_cast<Oracle*>(user);
  bool knownSection = false;
  for (const char* s : kSections) knownSection = knownSection || strcasecmp(s, section) == 0;
  if (!knownSection) return 1;
  for (const OracleKey& k : kOracleKeys) {
    if (strcasecmp(k.section, section) != 0 || strcasecmp(k.key, name) != 0) continue;
    if (!oracle.seen.insert(std::string(k.section) + "/" + k.key).second) {
      ++oracle.reportable;
      return 1;
    }
    std::string stored = value;
    if (k.kind == Kind::kSwitch) {
      static const char* const kTrue[] = {"true", "1", "yes", "on"};
      bool on = false;
      for (const char* t : kTrue) on = on || strcasecmp(t, value) == 0;
      stored = on ? "true" : "false";
    } else if (k.kind == Kind::kNumber) {
      stored = std::to_string(std::strtol(value, nullptr, 10));
    } else if (k.kind == Kind::kControl && !IsGameControl(value)) {
      ++oracle.reportable;
    }
    settings_test::SetByName(oracle.settings, k.section, k.key, stored);
    return 1;
  }
  ++oracle.reportable;
  return 1;
}

// Makes one well-formed file; counts the unknown sections it wrote, which inih does not report.
class FileMaker {
 public:
  explicit FileMaker(uint32_t seed) : random_(seed) {}

  std::string Make(int* unknownSections) {
    *unknownSections = 0;
    crlf_ = Chance(3);
    std::string text = Chance(4) ? "\xEF\xBB\xBF" : "";
    if (Chance(2)) text += Line("; " + Label());
    const int sections = Pick(1, 5);
    for (int s = 0; s < sections; ++s) {
      const bool unknown = Chance(8);
      const char* section = unknown ? "Sound" : kSections[Pick(0, 2)];
      *unknownSections += unknown;
      text += Line("[" + AnyCase(section) + "]" + (Chance(5) ? " ; " + Label() : ""));
      const int keys = Pick(0, 8);
      for (int k = 0; k < keys; ++k) text += KeyLine(section);
      if (Chance(3)) text += Line(Chance(2) ? "" : "# " + Label());
    }
    return text;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int oneIn) { return Pick(1, oneIn) == 1; }

  std::string Line(const std::string& text) { return text + (crlf_ ? "\r\n" : "\n"); }

  std::string AnyCase(const std::string& name) {
    std::string out = name;
    const int style = Pick(0, 3);
    for (char& c : out) {
      if (style == 1) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (style == 2) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
  }

  std::string Spaces() {
    static const char* const kSpaces[] = {"", " ", "  ", "\t", " \t "};
    return kSpaces[Pick(0, 4)];
  }

  // Text of several scripts, never starting or ending in a space, never " ;" inside.
  std::string Label() {
    static const char* const kPieces[] = {"Chat",
                                          "Long time",
                                          "\xC3\x87"
                                          "a va",
                                          "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                          "\xE4\xBD\xA0\xE5\xA5\xBD",
                                          "\xF0\x9F\x94\xA5",
                                          "a;b",
                                          "x=y",
                                          "#1",
                                          "\"q\""};
    std::string label = kPieces[Pick(0, 9)];
    for (int n = Pick(0, 2); n > 0; --n) label += std::string(" ") + kPieces[Pick(0, 9)];
    return label;
  }

  std::string Value(Kind kind) {
    static const char* const kSwitches[] = {"true", "false", "TRUE", "No", "yes",
                                            "on",   "OFF",   "1",    "0"};
    switch (kind) {
      case Kind::kSwitch:
        return kSwitches[Pick(0, 8)];
      case Kind::kNumber:
        return (Chance(6) ? "+" : "") + std::string(Chance(6) ? "0" : "") +
               std::to_string(Pick(100, 10000));
      case Kind::kControl: {
        const std::vector<std::string>& known = WritableGameControls();
        if (Chance(2)) return known[Pick(0, static_cast<int>(known.size()) - 1)];
        static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
        std::string control = "INPUT_";
        for (int n = Pick(1, 30); n > 0; --n) control += kChars[Pick(0, 36)];
        return control;
      }
      case Kind::kLabel:
        return Label();
    }
    return "";
  }

  std::string KeyLine(const char* section) {
    std::string key = "Volume";
    Kind kind = Kind::kLabel;
    if (!Chance(10)) {
      std::vector<const OracleKey*> keys;
      for (const OracleKey& k : kOracleKeys)
        if (std::string(k.section) == section) keys.push_back(&k);
      if (!keys.empty()) {
        const OracleKey& k = *keys[Pick(0, static_cast<int>(keys.size()) - 1)];
        key = k.key;
        kind = k.kind;
      }
    }
    return Line(AnyCase(key) + Spaces() + "=" + Spaces() + Value(kind) +
                (Chance(5) ? " ; " + Label() : ""));
  }

  std::mt19937 random_;
  bool crlf_ = false;
};

TEST(InihOracle, WellFormedFilesReadTheSameByBothReaders) {
  FileMaker maker(20240601);
  for (int file = 0; file < 3000; ++file) {
    int unknownSections = 0;
    const std::string text = maker.Make(&unknownSections);
    Oracle oracle;
    ASSERT_EQ(ini_parse_string(text.c_str(), &TakeFromInih, &oracle), 0)
        << "inih finds the file malformed:\n"
        << text;
    const auto ours = settings_test::Parse(text);
    ASSERT_EQ(settings_test::Describe(ours.settings), settings_test::Describe(oracle.settings))
        << "file " << file << ":\n"
        << text;
    ASSERT_EQ(ours.summary.problems, static_cast<uint32_t>(oracle.reportable + unknownSections))
        << "file " << file << ":\n"
        << text;
  }
}

}  // namespace
