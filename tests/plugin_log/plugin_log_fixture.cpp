/*
 * Places the plugin in a scratch folder of the simulated game, so the settings a test writes and
 * the log it reads back lie beside the plugin's path. The folder must exist before the simulation
 * starts.
 */
#include "plugin_log_fixture.h"

#include <filesystem>

#include "camp_state.h"
#include "settings/plugin_files.h"

sim::SimOptions PluginLogTest::Options() const {
  sim::SimOptions options;
  options.pluginPath = folder_ + "/CampScene.asi";
  return options;
}

void PluginLogTest::SetUp() {
  std::filesystem::create_directories(folder_);
  SimTest::SetUp();
}

void PluginLogTest::TearDown() {
  SimTest::TearDown();
  // The log is closed before its folder goes.
  ResetPluginFilesForFreshLoad();
}

void PluginLogTest::WriteSettings(const std::string& text) const {
  settings_test::WriteFile(SettingsPath(), text);
}

std::vector<std::string> PluginLogTest::Log() const { return settings_test::LogTexts(LogPath()); }

std::vector<std::string> PluginLogTest::LogLinesStartingWith(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : Log()) {
    // Searching backwards from position 0 can match only at the line's start; an empty prefix
    // keeps every line.
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

void PluginLogTest::RunUntilCampStands() {
  // 60000 / 33 gives 1818 frames of 33 ms, just under a minute.
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 60000 / 33)) << "no camp";
}

void PluginLogTest::TargetSadie() {
  World().SetTarget(CampCharacter(camp::kSadie));
  // The count must equal seven, so one valid prompt too many fails the wait as surely as one
  // missing.
  ASSERT_TRUE(RunUntil([this] { return World().ValidPromptCount() == 7; }, 300))
      << "Sadie's seven prompts were not registered";
}
