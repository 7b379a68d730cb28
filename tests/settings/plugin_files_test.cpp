// The plugin's files beside the library, with real files in a folder whose name holds spaces
// and letters outside ASCII, as game folders do: settings named after the library (renamed
// here to Camp.asi), read at every start of the script; the log's lines for each start, for
// where the settings came from and for each problem; a file that is missing, unreadable,
// oversized or in another encoding; a log that is off or cannot be written; the unload line;
// and nothing at all without a path.

#include "settings/plugin_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "module_path_for_tests.h"
#include "runtime/log.h"
#include "settings_support.h"

namespace {

using settings_test::Describe;
using settings_test::ExpectedDefaults;
using settings_test::LogTexts;
using settings_test::WriteFile;
using Lines = std::vector<std::string>;

// The comparison uses this prefix alone, so whatever the log puts after "build: " may vary.
// CAMP_EXPECTED_VERSION has to expand to a string literal, since it is joined to the literals
// around it before compilation proper.
const std::string kVersionLine = "CampScene " CAMP_EXPECTED_VERSION ", build: ";

// GoogleTest builds a new fixture object for each test, but gSettings and the log's state belong
// to the whole process. Both SetUp and TearDown therefore reset the plugin files, so that no test
// sees the settings or start count of another. A test usually writes Camp.ini, calls Start, then
// checks gSettings and reads Camp.log back from disk.
class PluginFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPluginFilesForFreshLoad();
    std::filesystem::create_directories(folder_);
    // Camp.asi itself is not created: just its path matters, and Camp.ini and Camp.log are
    // expected beside it.
    settings_test::SetModulePath(folder_ + "/Camp.asi");
  }
  // GoogleTest calls this before the members are destroyed, so the reset happens while scratch_
  // still exists. The empty path means that a later load in this process finds no file to work
  // beside.
  void TearDown() override {
    ResetPluginFilesForFreshLoad();
    settings_test::SetModulePath("");
  }

  // One call is one start of the script. Calling it again without ResetPluginFilesForFreshLoad in
  // between counts as a further start of the same loaded library.
  void Start() { LoadPluginFiles(settings_test::kTestModule); }
  void WriteSettings(const std::string& bytes) { WriteFile(settingsPath_, bytes); }

  // The log's lines after the version line, which must come first.
  Lines LogAfterVersion() const {
    Lines lines = LogTexts(logPath_);
    // The empty check comes first because lines[0] must not be touched in an empty list. Calling
    // rfind with position 0 can match at index 0 alone, which makes it a "starts with" test.
    if (lines.empty() || lines[0].rfind(kVersionLine, 0) != 0) {
      // ADD_FAILURE is used because the ASSERT macros need a function returning void. The test
      // goes on after it, with the lines returned unchanged.
      ADD_FAILURE() << "the log does not start with the version: "
                    << (lines.empty() ? "(empty)" : lines[0]);
      return lines;
    }
    lines.erase(lines.begin());
    return lines;
  }

  // For keys of [Prompts] alone; a test that changes another section calls SetByName itself. The
  // result starts from the full defaults, so comparing it also shows a setting that changed
  // without being asked to.
  Settings DefaultsWith(const std::string& key, const std::string& value) const {
    Settings settings = ExpectedDefaults();
    settings_test::SetByName(settings, "Prompts", key, value);
    return settings;
  }

  // Members are initialised in the order they are declared: scratch_ must stand before folder_,
  // which calls it, and folder_ before the two paths built from it.
  settings_test::ScratchFolder scratch_;
  std::string folder_ = scratch_.Join("Mes Jeux/Red Caméra Ünïcødé");
  std::string settingsPath_ = folder_ + "/Camp.ini";
  std::string logPath_ = folder_ + "/Camp.log";
};

TEST_F(PluginFilesTest, WithoutAPathTouchesNoFileAndKeepsTheDefaults) {
  // Replaces the path SetUp gave. Camp.ini still exists with HoldMs = 900, so reading it by
  // mistake would show up in gSettings.
  settings_test::SetModulePath("");
  WriteSettings("[Prompts]\nHoldMs = 900\n");
  Start();
  EXPECT_EQ(Describe(gSettings), Describe(ExpectedDefaults()));
  EXPECT_FALSE(std::filesystem::exists(logPath_));
  EXPECT_FALSE(LogIsOpen());
}

TEST_F(PluginFilesTest, WithoutAFileLogsTheVersionAndUsesTheDefaults) {
  Start();
  EXPECT_EQ(Describe(gSettings), Describe(ExpectedDefaults()));
  EXPECT_EQ(LogAfterVersion(), (Lines{"script started", "no settings file at " + settingsPath_ +
                                                            ", using the defaults"}));
}

TEST_F(PluginFilesTest, TakesTheSettingsAndLogsWhatDiffersFromTheDefaults) {
  // Enabled = true is already the default. It therefore counts among the 3 values taken, but gets
  // no "setting" line of its own, as those list differences only.
  WriteSettings("[Prompts]\nHoldMs = 1500\nChat = INPUT_JUMP\n[Log]\nEnabled = true\n");
  Start();
  Settings expected = DefaultsWith("HoldMs", "1500");
  settings_test::SetByName(expected, "Prompts", "Chat", "INPUT_JUMP");
  EXPECT_EQ(Describe(gSettings), Describe(expected));
  EXPECT_EQ(LogAfterVersion(),
            (Lines{"script started",
                   "settings read from " + settingsPath_ +
                       " (UTF-8, 5 lines, 3 values taken, 0 problems)",
                   "setting [Prompts] HoldMs = 1500", "setting [Prompts] Chat = INPUT_JUMP"}));
}

TEST_F(PluginFilesTest, LogsEachProblemUnderTheFilesOwnName) {
  // The refused "fast" counts as a problem and not as a value taken; HoldMs stays at 700, so it
  // has no "setting" line either. The accepted "no" is logged in its normal form, false.
  WriteSettings("[Prompts]\nHoldMs = fast\n[Camp]\nEnabled = no\n");
  Start();
  EXPECT_FALSE(gSettings.campEnabled);
  EXPECT_EQ(LogAfterVersion(),
            (Lines{"script started",
                   "settings read from " + settingsPath_ +
                       " (UTF-8, 4 lines, 1 values taken, 1 problems)",
                   "Camp.ini line 2: [Prompts] HoldMs = \"fast\" is not a whole number from 100 "
                   "to 10000; using 700",
                   "setting [Camp] Enabled = false", "the camp is off ([Camp] Enabled = false)"}));
}

// The game's list of controls is incomplete: the control is used, and the log says it is
// unknown and names the nearest known one, where a player looking for a typo reads.
TEST_F(PluginFilesTest, LogsAControlTheGameIsNotKnownToHaveAndUsesIt) {
  // This one line counts twice in the summary, as a value taken and as a problem, unlike a refused
  // value, which is a problem only.
  WriteSettings("[Prompts]\nSeduce = INPUT_CONTEXT_XX\n");
  Start();
  EXPECT_EQ(Describe(gSettings), Describe(DefaultsWith("Seduce", "INPUT_CONTEXT_XX")));
  EXPECT_EQ(LogAfterVersion(),
            (Lines{"script started",
                   "settings read from " + settingsPath_ +
                       " (UTF-8, 2 lines, 1 values taken, 1 problems)",
                   "Camp.ini line 2: [Prompts] Seduce = \"INPUT_CONTEXT_XX\" is not a control the "
                   "game is known to have (nearest known: INPUT_CONTEXT_X); used as written",
                   "setting [Prompts] Seduce = INPUT_CONTEXT_XX"}));
}

TEST_F(PluginFilesTest, ListsTwentyProblemsAndCountsTheRest) {
  std::string junk = "[Prompts]\n";
  for (int i = 0; i < 30; ++i) junk += "junk\n";
  WriteSettings(junk + "HoldMs = 900\n");
  Start();
  EXPECT_EQ(gSettings.holdMs, 900);
  const Lines lines = LogAfterVersion();
  ASSERT_EQ(lines.size(), 2u + 20u + 1u + 1u);
  EXPECT_EQ(lines[2],
            "Camp.ini line 2: \"junk\" is not a [section], a key = value or a comment; "
            "ignoring it");
  EXPECT_EQ(lines[21],
            "Camp.ini line 21: \"junk\" is not a [section], a key = value or a "
            "comment; ignoring it");
  EXPECT_EQ(lines[22], "Camp.ini: 10 more problems, not listed");
  EXPECT_EQ(lines[23], "setting [Prompts] HoldMs = 900");
}

TEST_F(PluginFilesTest, ALogTurnedOffIsNeverCreated) {
  // The switch is inside the settings file, so the file has to be read before the log is created.
  // Closing must not create the log either, just to write its last line.
  WriteSettings("[Log]\nEnabled = false\n[Prompts]\nHoldMs = 900\n");
  Start();
  EXPECT_EQ(gSettings.holdMs, 900);
  EXPECT_FALSE(std::filesystem::exists(logPath_));
  ClosePluginFiles();
  EXPECT_FALSE(std::filesystem::exists(logPath_));
}

TEST_F(PluginFilesTest, ReadsAgainAtEveryStartAndAppendsToTheLog) {
  Start();
  WriteSettings("[Prompts]\nHoldMs = 900\n");
  Start();
  EXPECT_EQ(Describe(gSettings), Describe(DefaultsWith("HoldMs", "900")));
  // Start 3 adds just the "logging turned off" line and closes the log, yet it is counted: the
  // next line written says start 4. The version line is not repeated when the log opens again.
  WriteSettings("[Log]\nEnabled = off\n");
  Start();
  // A value no longer stated returns to its default.
  Settings logOff = ExpectedDefaults();
  settings_test::SetByName(logOff, "Log", "Enabled", "false");
  EXPECT_EQ(Describe(gSettings), Describe(logOff));
  EXPECT_FALSE(LogIsOpen());
  // An empty file is still a file: the log reports 0 lines read, not a missing file.
  WriteSettings("");
  Start();
  ClosePluginFiles();
  EXPECT_EQ(
      LogAfterVersion(),
      (Lines{
          "script started",
          "no settings file at " + settingsPath_ + ", using the defaults",
          "script started again (start 2 since the library was loaded); reading the settings "
          "again",
          "settings read from " + settingsPath_ + " (UTF-8, 2 lines, 1 values taken, 0 problems)",
          "setting [Prompts] HoldMs = 900",
          "logging turned off by [Log] Enabled = false",
          "script started again (start 4 since the library was loaded); reading the settings "
          "again",
          "settings read from " + settingsPath_ + " (UTF-8, 0 lines, 0 values taken, 0 problems)",
          "library unloading; the log ends here",
      }));
}

TEST_F(PluginFilesTest, StartsTheLogAfreshWhenTheLibraryIsLoadedAgain) {
  Start();
  // The second start makes the old log longer than the expected one, so leftovers would be seen.
  // After the reset the text is "script started" again, which shows that the count restarts too.
  Start();
  ClosePluginFiles();
  ResetPluginFilesForFreshLoad();
  Start();
  EXPECT_EQ(LogAfterVersion(), (Lines{"script started", "no settings file at " + settingsPath_ +
                                                            ", using the defaults"}));
}

TEST_F(PluginFilesTest, AnUnreadableFileLeavesTheDefaults) {
  // A directory in the file's place exists but cannot be read as a file, which gives EISDIR and a
  // message different from that for a missing file.
  std::filesystem::create_directory(settingsPath_);
  Start();
  EXPECT_EQ(Describe(gSettings), Describe(ExpectedDefaults()));
  EXPECT_EQ(LogAfterVersion(),
            (Lines{"script started", "cannot read the settings file " + settingsPath_ +
                                         " (system error " + std::to_string(EISDIR) +
                                         "); using the defaults"}));
}

TEST_F(PluginFilesTest, ReadsOnlyTheBeginningOfAnOversizedFile) {
  // The filler grows to at least 71680 bytes, past the limit of 65536, so the Chat line lies
  // beyond what is read and must not apply. The cut falls inside a comment line, which remains a
  // comment.
  std::string text = "[Prompts]\nHoldMs = 900\n";
  while (text.size() < 70 * 1024) text += "; " + std::string(60, '-') + "\n";
  WriteSettings(text + "Chat = INPUT_JUMP\n");
  Start();
  EXPECT_EQ(Describe(gSettings), Describe(DefaultsWith("HoldMs", "900")));
  const Lines lines = LogAfterVersion();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "the settings file " + settingsPath_ +
                          " is larger than 65536 bytes; reading only its first 65536 bytes");
  EXPECT_EQ(lines[2].rfind("settings read from " + settingsPath_ + " (UTF-8, ", 0), 0u) << lines[2];
}

struct Encoded {
  const char* name;
  std::string bytes;
  const char* encoding;
};

TEST_F(PluginFilesTest, ReadsEveryEncodingNotepadSaves) {
  const std::u16string text = u"[Prompts]\r\nChatLabel = Ça va\r\n";
  // The literal is split after \x87 because a hex escape takes in every hex digit that follows,
  // and the "a" of "a va" is one.
  const std::string utf8 =
      "[Prompts]\r\nChatLabel = \xC3\x87"
      "a va\r\n";
  const Encoded kEncodings[] = {
      {"UTF-8 with CRLF", utf8, "UTF-8"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, "UTF-8 with byte-order mark"},
      {"UTF-16 LE", settings_test::Utf16WithMark(text, false), "UTF-16 little-endian"},
      {"UTF-16 BE", settings_test::Utf16WithMark(text, true), "UTF-16 big-endian"},
  };
  for (const Encoded& e : kEncodings) {
    // Without this reset the later rounds would append to the first round's log, and index 1 would
    // keep showing the first encoding.
    ResetPluginFilesForFreshLoad();
    WriteSettings(e.bytes);
    Start();
    EXPECT_EQ(Describe(gSettings), Describe(DefaultsWith("ChatLabel",
                                                         "\xC3\x87"
                                                         "a va")))
        << e.name;
    const Lines lines = LogAfterVersion();
    EXPECT_EQ(lines.at(1), "settings read from " + settingsPath_ + " (" + e.encoding +
                               ", 2 lines, 1 values taken, 0 problems)")
        << e.name;
  }
}

TEST_F(PluginFilesTest, ALogThatCannotBeOpenedChangesNothingElse) {
  // A directory at the log's path makes opening it fail. The second start and the close must then
  // manage without an open log and leave the directory in place.
  std::filesystem::create_directory(logPath_);
  WriteSettings("[Prompts]\nHoldMs = 900\n");
  Start();
  EXPECT_EQ(gSettings.holdMs, 900);
  EXPECT_FALSE(LogIsOpen());
  Start();
  ClosePluginFiles();
  EXPECT_TRUE(std::filesystem::is_directory(logPath_));
}

}  // namespace
