// The fuzzer's committed seeds, replayed through the fuzz target's own run: each keeps every
// rule, and each reaches the part of the camp's life it was made for. A seed is zeros (an honest
// game) but for its first two bytes (clock start, frame step) and, in the conversation seeds, one
// 0xFF at the byte that answers a prompt block's hold test, found once by counting the bytes the
// run consumes. The life seeds also fill the header's settings, schedule of life events and
// ending (byte_steered_run.cpp), written by hand. Should the plugin or the stand-in come to consume
// bytes differently, the seed no longer reaches its conversation and this test says so, rather than
// the fuzzer quietly losing its way in.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "byte_steered_run.h"
#include "camp_state.h"
#include "hardening/coming_scene.h"
#include "sim/catalogue.h"
#include "sim/simulation.h"

namespace {

struct SeedReach {
  const char* file;
  bool campStands;
  int sadieStepsAtLeast;  // moves of Sadie's routine during the run
  const char* firstLine;  // the conversation's first line, or nullptr for none
  int lines;              // its steps, all spoken in an honest game
  int registrations = 1;  // of the script: the first load's and one per reload
  int watcherSpawns = 0;  // of the scene that comes and goes with the world, when it is there
};

// The lines are the conversations' step counts as designed: "Long time" 10, "Flirt" 8, "Greet" 6.
const SeedReach kSeeds[] = {
    {"clock_near_rollover", true, 0, nullptr, 0},
    // Every answer hostile: the outfits never load and are given up, so the camp stands.
    {"everything_hostile", true, 0, nullptr, 0},
    {"honest_game_long_frames", true, 5, nullptr, 0},
    {"mixed_answers", true, 5, nullptr, 0},
    {"long_time_as_the_camp_stands", true, 0, "GREET_LONG_TIME", 10},
    {"routines_then_flirt", true, 20, "PLAYER_STARING_BEAVER", 8},
    {"greet_ends_without_a_guard", true, 1, "GREET_MED", 6},
    // RebuildWhenGone on; a load, a reload, the player's death, a restart, a full ped pool for
    // a load's rebuild, Sadie vanished and a reload after it; the process exits at the end.
    {"life_loads_reloads_deaths", true, 0, nullptr, 0, 3},
    // The object and ped pools full before the set-up, room again, Sadie killed, a restart, a
    // load, a reload and a restart.
    {"life_full_pools_and_restarts", true, 0, nullptr, 0, 2},
    // The watcher beside the camp (the header's last start files), long frames, and the clock
    // jumping to midnight: he comes, and at five, with the player standing by at the camp, he is
    // to leave and stays in view to the end, made once and never deleted.
    {"night_comes_while_the_player_stands_by", true, 0, nullptr, 0, 1, 1},
};

std::vector<uint8_t> ReadSeed(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(FuzzSeeds, EverySeedKeepsTheRulesAndReachesWhatItIsFor) {
  const uint64_t kSpeech = sim::HashOf("PlayAmbientSpeech");
  const uint64_t kCreatePed = sim::HashOf("CreatePed");
  const uint64_t kMarked = sim::HashOf("SetEntityAsMissionEntity");
  std::set<std::string> listed;
  for (const SeedReach& seed : kSeeds) {
    listed.insert(seed.file);
    std::vector<uint8_t> bytes = ReadSeed(std::filesystem::path(CAMP_FUZZ_CORPUS) / seed.file);
    ASSERT_FALSE(bytes.empty()) << seed.file << ": missing or empty";

    int sadieSteps = 0;
    int registrations = 0;
    int32_t lastSadieStep = 0;
    int watcherSpawns = 0;
    int watcherDeletions = 0;
    std::vector<std::string> spoken;
    std::string fault = RunAgainstBytes(bytes.data(), bytes.size(), [&](const sim::Event& e) {
      if (e.kind == sim::EventKind::Register) ++registrations;
      if (e.kind != sim::EventKind::Native) return;
      if (CampStep(camp::kSadie) != lastSadieStep) ++sadieSteps;
      lastSadieStep = CampStep(camp::kSadie);
      if (e.hash == kCreatePed && !e.args.empty() && e.args[0] == hardening::kWatcherModel) {
        ++watcherSpawns;
      }
      const sim::EntityState* marked =
          e.hash == kMarked && !e.args.empty()
              ? sim::Simulation::Current()->GetWorld().Find(static_cast<uint32_t>(e.args[0]))
              : nullptr;
      if (marked != nullptr && marked->model == hardening::kWatcherModel) ++watcherDeletions;
      if (e.kind == sim::EventKind::Native && e.hash == kSpeech && e.speech) {
        spoken.push_back(e.speech->lineName);
      }
    });

    EXPECT_EQ(fault, "") << seed.file;
    EXPECT_EQ(Camp().setupDone != 0, seed.campStands) << seed.file;
    EXPECT_GE(sadieSteps, seed.sadieStepsAtLeast) << seed.file;
    EXPECT_EQ(registrations, seed.registrations) << seed.file;
    EXPECT_EQ(watcherSpawns, seed.watcherSpawns) << seed.file;
    EXPECT_EQ(watcherDeletions, 0) << seed.file;
    if (seed.firstLine == nullptr) {
      EXPECT_TRUE(spoken.empty()) << seed.file << ": " << spoken.size() << " lines";
    } else {
      EXPECT_EQ(static_cast<int>(spoken.size()), seed.lines) << seed.file;
      if (!spoken.empty()) EXPECT_EQ(spoken.front(), seed.firstLine) << seed.file;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(CAMP_FUZZ_CORPUS)) {
    EXPECT_TRUE(listed.count(entry.path().filename().string()))
        << entry.path().filename() << " is a seed this test does not know: say what it is for";
  }
}

}  // namespace
