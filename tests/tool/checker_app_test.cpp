// camp_sim as a modder runs it to check and look up: --check of a folder, --list of the game's
// names, and the preview without a scenario, whose player hears every prompt of every scene.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "camp_sim_run.h"

namespace {

const std::string kExample = CAMP_EXAMPLE_SCENE;
const std::string kExamples = kExample.substr(0, kExample.rfind('/'));

TEST(CheckerApp, TheExampleFolderChecksClean) {
  const Outcome checked = RunCampSim("--check " + kExamples + " 2>&1");
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out,
            "night_watch.toml: scene \"night_watch\" reads without an error\n"
            "quiet_reader.toml: scene \"quiet_reader\" reads without an error\n");
}

// --check --language shows what that language's players see; a code the game lacks is a usage
// error that names the codes, and so is --language without --check.
TEST(CheckerApp, ShowsTheTextsInALanguageTheGameSpeaks) {
  const std::string codes = "en fr de it es pt pl ru ko zh-tw ja es-mx zh-cn";
  struct Case {
    std::string arguments;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {"--check " + kExample + " --language zh-cn 2>&1", 0,
       "quiet_reader.toml line 24, column 41: in zh-cn: set-up step 1 prompt name \"Reader\"\n"
       "quiet_reader.toml line 72, column 9: in zh-cn: prompt 1 label \"Ask about the journal\"\n"
       "quiet_reader.toml: scene \"quiet_reader\" reads without an error\n"},
      {"--check " + kExample + " --language zh 2>&1", 2,
       "camp_sim: --language takes one of the codes " + codes +
           ", got \"zh\" (see camp_sim --help)\n"},
      {"--check " + kExample + " --language 2>&1", 2,
       "camp_sim: missing value after --language (see camp_sim --help)\n"},
      {"--language fr 2>&1", 2,
       "camp_sim: --language shows the scenes' texts that --check reads, but no --check was "
       "given (see camp_sim --help)\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunCampSim(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
}

// Names and hashes as data/game-names lists them (the joaat of each lower-cased name).
TEST(CheckerApp, ListsTheGamesNamesThatHoldAWord) {
  struct Case {
    std::string arguments;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {"--list models MRSADL", 0, "0x155E51DB cs_mrsadler\n"},
      {"--list weather sun", 0, "0x614A1F91 SUNNY\n"},
      {"--list controls context_b", 0, "0x3B24C470 INPUT_CONTEXT_B\n"},
      {"--list propsets no_such_name_anywhere", 0, ""},
      {"--list trees 2>&1", 2,
       "camp_sim: --list takes one of models|scenarios|controls|propsets|weather, got \"trees\" "
       "(see camp_sim --help)\n"},
      {"--list models a b 2>&1", 2,
       "camp_sim: --list takes one word to look for, got a second: b (see camp_sim --help)\n"},
  };
  for (const Case& c : cases) {
    const Outcome listed = RunCampSim(c.arguments);
    EXPECT_EQ(listed.status, c.status) << c.arguments;
    EXPECT_EQ(listed.out, c.out) << c.arguments;
  }
  // Every line a hash and a name; the whole list without a word.
  const Outcome all = RunCampSim("--list weather");
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 22) << all.out;
}

// Without a scenario the default one plays, whose player visits Sadie, and then visits the
// reader and holds her prompt: each conversation starts, the camp's seven and hers.
TEST(CheckerApp, ThePreviewWithoutAScenarioHearsEveryPrompt) {
  const std::string dir = ::testing::TempDir() + "preview_visits";
  mkdir(dir.c_str(), 0755);
  const Outcome beside = RunCampSim("--quiet --no-pictures --out " + dir + " --scene " + kExample +
                                    " 2>" + dir + "/stderr.txt");
  EXPECT_EQ(beside.status, 0) << ReadAll(dir + "/stderr.txt");
  for (const char* label : {"Long time", "Chat", "Flirt", "Goodbye", "Empathy", "Greet", "Seduce",
                            "Ask about the journal"}) {
    EXPECT_NE(beside.out.find(std::string(" player      conversation starts \"") + label + "\""),
              std::string::npos)
        << label;
  }
  EXPECT_NE(beside.out.find(" player      targets reader\n"), std::string::npos);
  const std::string told = ReadAll(dir + "/stderr.txt");
  EXPECT_NE(told.find("camp_sim: scenes played: camp (built in), quiet_reader "
                      "(quiet_reader.toml)\n"),
            std::string::npos)
      << told;

  const Outcome alone = RunCampSim("--quiet --no-pictures --alone --out " + dir + " --scene " +
                                   kExample + " 2>/dev/null");
  EXPECT_EQ(alone.status, 0);
  EXPECT_NE(alone.out.find(" player      conversation starts \"Ask about the journal\""),
            std::string::npos)
      << alone.out;
  EXPECT_EQ(alone.out.find("\"Chat\""), std::string::npos);
}

}  // namespace
