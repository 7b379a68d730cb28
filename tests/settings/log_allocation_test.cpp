// The log and the settings reader allocate nothing on the heap while the script runs: lines in
// a tick (whole, cut, the cap's last line, and with no log open) and a reading of a settings
// file full of faults, counted by the allocation counter while the script's own code runs.

#include <gtest/gtest.h>

#include <string>

#include "cost/allocation_counter.h"
#include "runtime/log.h"
#include "runtime/settings_file.h"
#include "runtime/settings_values.h"
#include "settings_support.h"
#include "sim_fixture.h"

namespace {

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

}  // namespace
