// The log and the settings reader allocate nothing on the heap while the script runs: lines in
// a tick (whole, cut, the cap's last line, and with no log open) and a reading of a settings
// file full of faults, counted by the allocation counter while the script's own code runs.

#include <gtest/gtest.h>

#include <string>

#include "cost/allocation_counter.h"
#include "runtime/log.h"
#include "runtime/platform_files.h"
#include "settings/plugin_files.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"
#include "settings_support.h"
#include "sim_fixture.h"

namespace {

// glibc reads the time zone file, with heap allocations, the first time the process asks for
// local time; the game's Windows has no such step, so the counts start after it.
void LoadTimeZone() { LocalWallClock(); }

class LogAllocationTest : public BareSimTest {
 protected:
  void SetUp() override {
    BareSimTest::SetUp();
    ResetLogForFreshLoad();
  }
  void TearDown() override {
    cost::StopCountingPluginAllocations();
    ResetLogForFreshLoad();
    BareSimTest::TearDown();
  }

  settings_test::ScratchFolder folder_;
};

// Without this the zero counts below could come from a counter that sees nothing.
TEST_F(LogAllocationTest, TheCounterSeesTheScriptsAllocations) {
  size_t size = 0;
  RegisterScript([&] { size = std::string(100, 'x').size(); });
  cost::StartCountingPluginAllocations();
  RunFrames(2);
  cost::StopCountingPluginAllocations();
  EXPECT_EQ(size, 100u);
  EXPECT_GT(cost::PluginAllocations(), 0u);
}

TEST_F(LogAllocationTest, LinesInATickAllocateNothing) {
  const std::string path = folder_.Join("Camp.log");
  ASSERT_TRUE(OpenLog(path.c_str()));
  LoadTimeZone();
  const std::string longText(3000, 'x');
  int ticks = 0;
  RegisterScript([&] {
    for (; ticks < 6000; ++ticks) {
      LogLine("tick %d: %s %u", ticks, "prompts deleted on a dead target", 42u);
      if (ticks % 5 == 0) LogLine("%s", longText.c_str());
      scriptWait(0);
    }
    CloseLog();
    LogLine("no log open");
  });
  cost::StartCountingPluginAllocations();
  RunFrames(6002);
  cost::StopCountingPluginAllocations();
  ASSERT_EQ(ticks, 6000);
  EXPECT_EQ(cost::PluginAllocations(), 0u);
  EXPECT_EQ(settings_test::LogTexts(path).back(),
            "the log has reached its limit of 1048576 bytes; nothing more is written until the "
            "plugin is loaded again")
      << "the cap was not reached, so its line went untested";
}

TEST_F(LogAllocationTest, ReadingAFaultySettingsFileAllocatesNothing) {
  std::string text = "\xFF\xFE";  // UTF-16, so the conversion runs too
  const std::string lines = "[Prompts]\nHoldMs = fast\nChatLabel = \x01\nHoldMs = 900\njunk\n";
  for (char c : lines) text += std::string{c, '\0'};
  Settings settings = DefaultSettings();
  int problems = 0;
  RegisterScript([&] {
    const auto count = [](const SettingsProblem&, void* context) { ++*static_cast<int*>(context); };
    ParseSettingsFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), settings, count,
                      &problems);
  });
  cost::StartCountingPluginAllocations();
  RunFrames(2);
  cost::StopCountingPluginAllocations();
  EXPECT_EQ(problems, 4);
  EXPECT_EQ(cost::PluginAllocations(), 0u);
}

// The start of the script, the plugin's files read and the log opened with its first lines,
// from the stand-in's path for the library.
class PluginFilesAllocationTest : public LogAllocationTest {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    options.pluginPath = folder_.Join("Camp.asi");
    return options;
  }
  void SetUp() override {
    ResetPluginFilesForFreshLoad();
    LogAllocationTest::SetUp();
  }
  void TearDown() override {
    LogAllocationTest::TearDown();
    ResetPluginFilesForFreshLoad();
  }
};

TEST_F(PluginFilesAllocationTest, StartingTheScriptAllocatesNothing) {
  settings_test::WriteFile(folder_.Join("Camp.ini"),
                           "[Prompts]\nHoldMs = fast\nChat = INPUT_JUMP\n");
  RegisterScript([&] {
    LoadPluginFiles(reinterpret_cast<ModuleHandle>(sim::kFakeModule));
    scriptWait(0);
    LoadPluginFiles(reinterpret_cast<ModuleHandle>(sim::kFakeModule));
    ClosePluginFiles();
  });
  LoadTimeZone();
  cost::StartCountingPluginAllocations();
  RunFrames(3);
  cost::StopCountingPluginAllocations();
  EXPECT_EQ(gSettings.holdMs, 700);
  EXPECT_STREQ(gSettings.prompts[kPromptChat].control, "INPUT_JUMP");
  EXPECT_EQ(settings_test::LogTexts(folder_.Join("Camp.log")).back(),
            "library unloading; the log ends here");
  EXPECT_EQ(cost::PluginAllocations(), 0u);
}

}  // namespace
