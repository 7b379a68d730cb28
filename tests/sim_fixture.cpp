/*
 * Each test gets its own simulation here, built in SetUp and destroyed in TearDown. Options are
 * settled first, since a copied settings file changes the plugin path the simulation is built
 * with. TearDown gathers late failures, from the simulation and the plugin's log, before deciding
 * whether to print recorded events. A non-empty settingsFolder_ links the two ends: it tells
 * TearDown there is a log to check and a folder to remove.
 */
#include "sim_fixture.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/host.h"
#include "runtime/platform_files.h"
#include "settings/plugin_files.h"

namespace {

constexpr char kSettingsFileVariable[] = "CAMP_TEST_SETTINGS_FILE";
// "2026-12-16 19:15:17.123 " before each line's text.
constexpr size_t kLogStampBytes = 24;

std::vector<std::string> LogTexts(const std::string& path) {
  std::vector<std::string> texts;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A 30-character line yields its last 6 characters; one of 24 or fewer is kept whole.
    texts.push_back(line.size() > kLogStampBytes ? line.substr(kLogStampBytes) : line);
  }
  return texts;
}

}  // namespace

void SimTest::PlaceSettingsFileFromEnvironment(sim::SimOptions& options) {
  const char* settingsFile = std::getenv(kSettingsFileVariable);
  if (settingsFile == nullptr || settingsFile[0] == '\0' || !options.pluginPath.empty()) return;
  // mkdtemp overwrites the X's in place, so the string must be writable and afterwards holds the
  // real folder name.
  std::string folder = (std::filesystem::temp_directory_path() / "camp-settings-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr) << "no temporary folder: " << std::strerror(errno);
  // Stored before the copy, so TearDown removes the folder even when the copy fails. A failed
  // ASSERT leaves only this function; SetUp still creates the simulation TearDown needs.
  settingsFolder_ = folder;
  std::error_code error;
  std::filesystem::copy_file(settingsFile, folder + "/CampScene.ini", error);
  ASSERT_FALSE(error) << kSettingsFileVariable << "=" << settingsFile << ": " << error.message();
  options.pluginPath = folder + "/CampScene.asi";
  // glibc loads the time zone, with heap allocations, the first time local time is asked; the
  // game's Windows has no such step, and the cost tests count the plugin's allocations.
  LocalWallClock();
}

void SimTest::CheckSettingsFileWasRead() {
  std::vector<std::string> log = LogTexts(settingsFolder_ + "/CampScene.log");
  bool read = false;
  for (const std::string& text : log) {
    // rfind with position 0 matches only at the start of the text.
    if (text.rfind("settings read from ", 0) == 0) {
      read = true;
      EXPECT_NE(text.find(", 0 problems)"), std::string::npos) << text;
    }
    EXPECT_NE(text.rfind("setting [", 0), 0u) << "the settings file changed a value: " << text;
  }
  EXPECT_TRUE(read) << "the plugin's log does not show the settings file read (" << log.size()
                    << " lines in " << settingsFolder_ << "/CampScene.log)";
}

void SimTest::SetUp() {
  sim::SimOptions options = Options();
  PlaceSettingsFileFromEnvironment(options);
  sim_ = std::make_unique<sim::Simulation>(options);
  if (LoadPlugin()) sim::FreshLoad(*sim_);
}

void SimTest::TearDown() {
  for (const std::string& failure : sim_->Failures()) {
    ADD_FAILURE() << "stand-in failure: " << failure;
  }
  if (!settingsFolder_.empty()) {
    // A test whose script never started is not held to the log check.
    if (LoadPlugin() && sim_->ScriptStarts() > 0) CheckSettingsFileWasRead();
    // The log is closed before its folder goes.
    ResetPluginFilesForFreshLoad();
    std::filesystem::remove_all(settingsFolder_);
  }
  // Comes after the checks above so that their failures also bring the dump.
  if (HasFailure()) {
    // An index given to Focus wins over the first recorded failure, and that over the last event.
    size_t at = focus_;
    if (at == sim::Recorder::npos) at = Rec().FirstFailure();
    if (at == sim::Recorder::npos) at = Rec().Last();
    std::printf("--- recorded events around #%zu (of %zu) ---\n%s", at, Rec().Size(),
                Rec().Dump(at).c_str());
  }
  sim_.reset();
}

namespace {

// The script is registered as a plain function pointer, which cannot carry a lambda's captures, so
// the body waits here for ScriptEntry. It holds one body; registering another replaces it.
std::function<void()> gScriptBody;

void ScriptEntry() {
  gScriptBody();
  for (;;) scriptWait(0);
}

}  // namespace

void BareSimTest::RegisterScript(std::function<void()> body) {
  gScriptBody = std::move(body);
  Sim().OnScriptRegister(sim::kFakeModule, &ScriptEntry);
}
