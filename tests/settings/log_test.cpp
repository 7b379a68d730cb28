// The log file: fresh in each library load and appended to by later opens in the same load,
// the earlier load's log kept aside once, stamped lines, long lines cut on a character, the cap
// with its one last line, and a log that cannot be opened or written changing nothing but
// itself.

#include "runtime/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "settings_support.h"
#include "text/utf8.h"

namespace {

using settings_test::ReadLines;
using settings_test::ReadWholeFile;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLogForFreshLoad(); }
  void TearDown() override { ResetLogForFreshLoad(); }

  std::vector<std::string> Texts() const { return settings_test::LogTexts(path_); }

  settings_test::ScratchFolder folder_;
  std::string path_ = folder_.Join("Camp Scène.log");
};

TEST_F(LogTest, LinesCarryTheLocalTimeAndEndInCrLf) {
  ASSERT_TRUE(OpenLog(path_.c_str()));
  LogLine("set-up attempt %d of %s", 3, "Sadie");
  CloseLog();
  const std::string file = ReadWholeFile(path_);
  EXPECT_TRUE(std::regex_match(
      file,
      std::regex(
          R"(20\d\d-[01]\d-[0-3]\d [0-2]\d:[0-5]\d:[0-6]\d\.\d{3} set-up attempt 3 of Sadie\r\n)")))
      << file;
}

TEST_F(LogTest, StartsAfreshInEachLoadAndAppendsWithinOne) {
  settings_test::WriteFile(path_, "a log of an earlier game\r\n");
  ASSERT_TRUE(OpenLog(path_.c_str()));
  LogLine("first");
  CloseLog();
  ASSERT_TRUE(OpenLog(path_.c_str()));
  LogLine("second");
  CloseLog();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second"}));

  ResetLogForFreshLoad();
  ASSERT_TRUE(OpenLog(path_.c_str()));
  LogLine("after a reload");
  CloseLog();
  EXPECT_EQ(Texts(), std::vector<std::string>{"after a reload"});
}

TEST_F(LogTest, EachLoadKeepsTheOneBeforeItInThePreviousFile) {
  const std::string previous = folder_.Join("Camp Scène.previous.log");
  const auto load = [&](const char* text) {
    ResetLogForFreshLoad();
    ASSERT_TRUE(OpenLog(path_.c_str(), previous.c_str()));
    LogLine("%s", text);
    CloseLog();
    // A later open in the same load appends and moves nothing.
    ASSERT_TRUE(OpenLog(path_.c_str(), previous.c_str()));
    LogLine("%s again", text);
    CloseLog();
    EXPECT_EQ(PreviousLogError(), 0u);
  };

  load("first load");
  EXPECT_FALSE(std::filesystem::exists(previous)) << "there was no earlier log to keep";
  load("second load");
  EXPECT_EQ(settings_test::LogTexts(previous),
            (std::vector<std::string>{"first load", "first load again"}));
  load("third load");
  EXPECT_EQ(settings_test::LogTexts(previous),
            (std::vector<std::string>{"second load", "second load again"}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"third load", "third load again"}));
}

// A log grown past the cap by something else is kept only up to the cap, from its beginning.
TEST_F(LogTest, ThePreviousFileIsBoundedAsTheLogIs) {
  const std::string previous = folder_.Join("Camp.previous.log");
  std::string big(kMaxLogBytes + 4096, 'x');
  big.replace(0, 6, "start ");
  settings_test::WriteFile(path_, big);
  ASSERT_TRUE(OpenLog(path_.c_str(), previous.c_str()));
  CloseLog();
  EXPECT_EQ(ReadWholeFile(previous), big.substr(0, 1024 * 1024));
  EXPECT_TRUE(ReadWholeFile(path_).empty());
}

// What cannot be moved aside: a folder in the previous file's place leaves the log started
// afresh as it always was, with the error to tell; a folder in the log's place stays there.
TEST_F(LogTest, AnEarlierLogThatCannotBeKeptChangesNothingElse) {
  const std::string previous = folder_.Join("Camp.previous.log");
  std::filesystem::create_directories(previous + "/inside");
  settings_test::WriteFile(path_, "a log of an earlier game\r\n");
  ASSERT_TRUE(OpenLog(path_.c_str(), previous.c_str()));
  EXPECT_NE(PreviousLogError(), 0u);
  LogLine("new");
  CloseLog();
  EXPECT_EQ(Texts(), std::vector<std::string>{"new"});
  EXPECT_TRUE(std::filesystem::is_directory(previous + "/inside"));

  ResetLogForFreshLoad();
  const std::string folderAsLog = folder_.Join("Blocked.log");
  const std::string folderPrevious = folder_.Join("Blocked.previous.log");
  std::filesystem::create_directories(folderAsLog);
  EXPECT_FALSE(OpenLog(folderAsLog.c_str(), folderPrevious.c_str()));
  EXPECT_EQ(PreviousLogError(), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(folderAsLog));
  EXPECT_FALSE(std::filesystem::exists(folderPrevious));
}

TEST_F(LogTest, CutsALongLineAfterAWholeCharacter) {
  ASSERT_TRUE(OpenLog(path_.c_str()));
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "\xC3\xA9";  // é, two bytes each
  LogLine("%s", text.c_str());
  CloseLog();
  const std::string line = ReadLines(path_).at(0);
  EXPECT_LE(line.size() + 2, kMaxLogLineBytes);
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ(line.substr(line.size() - 3), "...");
  const std::string kept = line.substr(24, line.size() - 27);
  EXPECT_EQ(kept.size() % 2, 0u) << "a character was split";
  for (size_t i = 0; i < kept.size();) {
    const Utf8Char c = ReadUtf8Char(kept.data() + i, kept.size() - i);
    ASSERT_EQ(c.codePoint, 0xE9u) << "at byte " << i;
    i += c.size;
  }
}

TEST_F(LogTest, StopsAtTheCapWithOneLastLine) {
  ASSERT_TRUE(OpenLog(path_.c_str()));
  const std::string text(200, 'a');
  for (int i = 0; i < 10000; ++i) LogLine("%05d %s", i, text.c_str());
  const std::string full = ReadWholeFile(path_);
  LogLine("after the cap");
  CloseLog();
  const std::string after = ReadWholeFile(path_);
  EXPECT_EQ(after, full) << "a line was written after the cap";
  EXPECT_LE(full.size(), kMaxLogBytes);
  EXPECT_GT(full.size(), kMaxLogBytes - 1024);
  const auto texts = Texts();
  EXPECT_EQ(texts.back(),
            "the log has reached its limit of 1048576 bytes; nothing more is written until the "
            "plugin is loaded again");
  // Every line before the last one was written whole, in order.
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    char number[24];
    std::snprintf(number, sizeof number, "%05zu ", i);
    ASSERT_EQ(texts[i], number + text) << "line " << i;
  }
}

TEST_F(LogTest, AFolderThatCannotBeWrittenLeavesNoLog) {
  const std::string inMissingFolder = folder_.Join("no such folder/Camp.log");
  EXPECT_FALSE(OpenLog(inMissingFolder.c_str()));
  EXPECT_FALSE(LogIsOpen());
  LogLine("goes nowhere");
  const std::string onAFile = folder_.Join("Camp.ini/Camp.log");
  settings_test::WriteFile(folder_.Join("Camp.ini"), "[Camp]\n");
  EXPECT_FALSE(OpenLog(onAFile.c_str()));
  EXPECT_FALSE(LogIsOpen());
}

// /dev/full opens like any file and fails every write, as a full disk does.
TEST_F(LogTest, AFailedWriteClosesTheLogUntilItIsOpenedAgain) {
  ASSERT_TRUE(OpenLog("/dev/full"));
  LogLine("cannot be written");
  EXPECT_FALSE(LogIsOpen());
  LogLine("nothing happens");
  ASSERT_TRUE(OpenLog(path_.c_str()));
  LogLine("a later open in the same load appends");
  CloseLog();
  EXPECT_EQ(Texts(), std::vector<std::string>{"a later open in the same load appends"});
}

TEST_F(LogTest, ALineWithoutAnOpenLogTouchesNoFile) {
  LogLine("no log open");
  EXPECT_FALSE(LogIsOpen());
  CloseLog();
  EXPECT_TRUE(ReadWholeFile(path_).empty());
}

}  // namespace
