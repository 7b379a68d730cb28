#pragma once

// The whole plugin in the stand-in with files of its own: the stand-in says the library lies
// in a folder whose name holds spaces and letters outside ASCII, as game folders do. A test
// writes the settings file there before the script's first frame and reads the log that the
// plugin writes beside it.

#include <cstdint>
#include <string>
#include <vector>

#include "settings_support.h"
#include "sim_fixture.h"

class PluginLogTest : public SimTest {
 protected:
  sim::SimOptions Options() const override;
  void SetUp() override;
  void TearDown() override;

  // Before the first frame: the script reads the file when it starts.
  void WriteSettings(const std::string& text) const;
  // The log's lines without their time stamps.
  std::vector<std::string> Log() const;
  // The log's lines that start with prefix.
  std::vector<std::string> LogLinesStartingWith(const std::string& prefix) const;

  // Runs until the camp stands; fails the test when it does not within a minute.
  void RunUntilCampStands();
  // Targets Sadie and runs until her seven prompts are registered.
  void TargetSadie();

  std::string SettingsPath() const { return folder_ + "/CampScene.ini"; }
  std::string LogPath() const { return folder_ + "/CampScene.log"; }

  settings_test::ScratchFolder scratch_;
  std::string folder_ = scratch_.Join("Jeux de camp/Red Dëad Ünïcødé");
};

namespace plugin_log {

// The models of the four characters and the set-up's outfit, as the game names them.
constexpr uint32_t kSadieModel = sim::Joaat("cs_mrsadler");
constexpr uint32_t kDogModel = 0x62F7C1B3;
constexpr uint32_t kWolfModel = 0xBBD91DDA;
constexpr uint32_t kSetupOutfit = 0x6D4F0040;

}  // namespace plugin_log
