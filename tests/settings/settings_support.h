#pragma once

// What the settings tests share: the defaults written out by hand (the players' documented
// values, not the plugin's table), a full description of a Settings record for readable
// differences, the reader run over a text with its messages collected, and a scratch folder.

#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_file.h"

namespace settings_test {

Settings ExpectedDefaults();

// Every field, one per line: two records are equal when their descriptions are.
std::string Describe(const Settings& settings);

// Sets a field by its file name ("Prompts", "HoldMs"), independently of the plugin's table.
void SetByName(Settings& settings, const std::string& section, const std::string& key,
               const std::string& value);

struct ParseResult {
  Settings settings;
  SettingsReadSummary summary;
  std::vector<std::string> messages;  // formatted for a file named CampScene.ini
  std::vector<SettingsProblem> problems;
};

// Reads text over the defaults.
ParseResult Parse(const std::string& text);

// A fresh, empty folder under the system's temporary folder, removed by the destructor.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::string& Path() const { return path_; }
  std::string Join(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadWholeFile(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);  // line ends removed
// The log's lines without their time stamps; a line without a well-formed stamp is kept whole.
std::vector<std::string> LogTexts(const std::string& path);

// The names of a list of data/game-names (0xHHHHHHHH<TAB>NAME lines under # comments), in the
// file's order; fails the calling test if the file cannot be read.
std::vector<std::string> GameNames(const std::string& path);

// The UTF-16 bytes of UTF-8 text, with the byte-order mark first.
std::string Utf16WithMark(const std::u16string& text, bool bigEndian);

}  // namespace settings_test
