#pragma once

// Modders' scenes in the stand-in game with real files beside the plugin: the example scene, a
// fixture that writes scene files into the scenes folder, and what stands at the reader's bench.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "camp_state.h"
#include "plugin_log_fixture.h"
#include "sim/linux_plugin.h"

using Lines = std::vector<std::string>;

constexpr uint32_t kReaderModel = sim::Joaat("cs_mrsadler");
// The reader's bench and heading as quiet_reader.toml writes them.
constexpr sim::Vec3 kBench = {-312.604f, 791.225f, 117.842f};
constexpr float kBenchHeading = 90.0f;
constexpr char kAskLabel[] = "Ask about the journal";
constexpr char kExample[] = CAMP_SOURCE_DIR "/scenes/examples/quiet_reader.toml";

// A float pushed as a word: its bits in the low half.
inline float FloatOf(uint64_t word) {
  const uint32_t bits = static_cast<uint32_t>(word);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

class SceneFolderTest : public PluginLogTest {
 protected:
  std::string ScenesFolder() const { return folder_ + "/CampScene/scenes"; }
  // Each save is stamped a second after the one before: two saves of one size a few
  // milliseconds apart can carry the same write time where the file system keeps coarse times,
  // which a player's saves never do, and the plugin's look tells files apart by size and time.
  void PutScene(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(ScenesFolder());
    const std::string path = ScenesFolder() + "/" + name;
    settings_test::WriteFile(path, text);
    static const auto started = std::filesystem::file_time_type::clock::now();
    static int saves = 0;
    std::error_code ignored;
    std::filesystem::last_write_time(path, started + std::chrono::seconds(++saves), ignored);
  }
  static std::string Example() { return settings_test::ReadWholeFile(kExample); }
  // The example with one line replaced, so a fixture shows only the fault it is about.
  static std::string ExampleWith(const std::string& line, const std::string& replacement) {
    std::string text = Example();
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.replace(at, line.size(), replacement);
    return text;
  }

  // Peds of the reader's model standing at her bench: hers, or a second of hers.
  std::vector<uint32_t> PedsAtTheBench() {
    std::vector<uint32_t> peds;
    for (uint32_t ped : World().PedsOfModel(kReaderModel)) {
      const sim::Vec3 at = World().Get(ped).pos;
      if (std::abs(at.x - kBench.x) < 30 && std::abs(at.y - kBench.y) < 30) peds.push_back(ped);
    }
    return peds;
  }
  size_t PedsCreatedAt(sim::Vec3 where) {
    size_t count = 0;
    for (size_t i : Rec().Calls("CreatePed")) {
      const auto& args = Rec()[i].args;
      count += FloatOf(args.at(1)) == where.x && FloatOf(args.at(2)) == where.y ? 1 : 0;
    }
    return count;
  }
  static Scene& ReaderScene() { return gScenes.slots[1]; }
  static uint32_t Reader() { return ReaderScene().state.characters[0]; }
  void RunUntilBothStand() {
    ASSERT_TRUE(RunUntil(
        [] { return Camp().setupDone && gScenes.count == 2 && ReaderScene().state.setupDone; },
        60000 / 33))
        << "the camp and the reader do not both stand";
  }
  bool LogHas(const std::string& line) const {
    for (const std::string& l : Log())
      if (l == line) return true;
    return false;
  }
  const std::string kReadLine =
      "scene \"quiet_reader\" read from quiet_reader.toml: 1 characters, 1 prompts";
};
