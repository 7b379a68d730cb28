// camp_sim as a user meets it: a malformed scenario is refused before anything runs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

Outcome RunCampSim(const std::string& arguments) {
  Outcome outcome;
  std::string command = std::string(CAMP_SIM_BINARY) + " " + arguments;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, read);
  int raw = pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

TEST(CampSimApp, AMalformedScenarioIsRefusedAndNothingRuns) {
  std::string dir = ::testing::TempDir() + "camp_sim_app_test";
  mkdir(dir.c_str(), 0755);
  std::string scenario = dir + "/typo.camp";
  std::ofstream(scenario) << "set frame-ms 33\nat 0:00:10 target sadie\nat 0:00:12 hold \"Chat\n"
                             "end 0:01:00\n";
  std::string pictures = dir + "/pictures";
  std::string trace = dir + "/trace.txt";
  std::remove(trace.c_str());

  Outcome refused = RunCampSim(scenario + " --out " + pictures + " --trace " + trace + " 2>&1");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "camp_sim: " + scenario +
                             ":3: expected a prompt label in double quotes: \"Long time\", "
                             "\"Chat\", \"Flirt\", \"Goodbye\", \"Empathy\", \"Greet\", "
                             "\"Seduce\", got \"\"Chat\"\n");
  EXPECT_FALSE(Exists(pictures));
  EXPECT_FALSE(Exists(trace));
}

TEST(CampSimApp, HelpExplainsEveryOption) {
  Outcome help = RunCampSim("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--span", "--out", "--no-pictures", "--trace", "--quiet", "--wine", "--windows-build",
        "--help", "set NAME VALUE", "at H:MM:SS", "end H:MM:SS", "speech-frames", "walk-speed"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

// A short span of a good scenario: events on standard output, stamped with game time, and
// both pictures written.
TEST(CampSimApp, PlaysAScenarioAndDrawsItsPictures) {
  std::string dir = ::testing::TempDir() + "camp_sim_app_play";
  Outcome played = RunCampSim("--span 0:00:30 --quiet --out " + dir + " 2>/dev/null");
  EXPECT_EQ(played.status, 0);
  EXPECT_NE(played.out.find(" 0:00:02.013  Sadie       activity CC_WORLD_HUMAN_CAMP_FIRE_STAND\n"),
            std::string::npos)
      << played.out;
  EXPECT_NE(played.out.find("player      conversation starts \"Long time\""), std::string::npos);
  EXPECT_TRUE(Exists(dir + "/camp_map.svg"));
  EXPECT_TRUE(Exists(dir + "/camp_timeline.svg"));
}

}  // namespace
