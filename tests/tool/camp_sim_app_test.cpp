// camp_sim as a user meets it: a malformed scenario is refused before anything runs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "camp_sim_run.h"

namespace {

// The quote opened before Chat on the third line is never closed. The error must name that line
// and repeat the faulty text as it stands, so the quotes camp_sim puts around it are followed
// directly by the one from the file.
TEST(CampSimApp, AMalformedScenarioIsRefusedAndNothingRuns) {
  std::string dir = ::testing::TempDir() + "camp_sim_app_test";
  mkdir(dir.c_str(), 0755);
  std::string scenario = dir + "/typo.camp";
  std::ofstream(scenario) << "set frame-ms 33\nat 0:00:10 target sadie\nat 0:00:12 hold \"Chat\n"
                             "end 0:01:00\n";
  std::string pictures = dir + "/pictures";
  std::string trace = dir + "/trace.txt";
  // A trace left by an earlier run in the same temporary directory would make the last check fail,
  // so it goes first.
  std::remove(trace.c_str());

  // The pipe carries standard output only. Joining standard error to it brings the message into
  // out, and the exact comparison then also shows that nothing else was printed.
  Outcome refused = RunCampSim(scenario + " --out " + pictures + " --trace " + trace + " 2>&1");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "camp_sim: " + scenario +
                             ":3: expected a prompt label in double quotes: \"Long time\", "
                             "\"Chat\", \"Flirt\", \"Goodbye\", \"Empathy\", \"Greet\", "
                             "\"Seduce\", got \"\"Chat\"\n");
  EXPECT_FALSE(Exists(pictures));
  EXPECT_FALSE(Exists(trace));
}

// Every error of the file is told, each on a line of its own; a file that is not there is said
// to be missing. Either way camp_sim stops with status 2.
TEST(CampSimApp, EveryErrorOfAScenarioIsToldAndAMissingOneIsNamed) {
  std::string dir = ::testing::TempDir() + "camp_sim_app_test";
  mkdir(dir.c_str(), 0755);
  std::string scenario = dir + "/two_typos.camp";
  std::ofstream(scenario) << "set walk-speed nan\nat 0:00:10 target sadie\nat 0:00:12 hold Chat\n"
                             "end 0:01:00\n";
  Outcome refused = RunCampSim(scenario + " --no-pictures 2>&1");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "camp_sim: " + scenario +
                             ":1: expected a number from 0.1 to 100 for walk-speed, got \"nan\"\n"
                             "camp_sim: " +
                             scenario +
                             ":3: expected a prompt label in double quotes: \"Long time\", "
                             "\"Chat\", \"Flirt\", \"Goodbye\", \"Empathy\", \"Greet\", "
                             "\"Seduce\", got \"Chat\"\n");

  Outcome missing = RunCampSim(dir + "/no_such.camp 2>&1");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "camp_sim: " + dir + "/no_such.camp: no such scenario file\n");
}

// Standard error is not joined here, so the help has to arrive on standard output with status 0.
// Each entry only has to occur somewhere in the text, which leaves its wording and order free to
// change.
TEST(CampSimApp, HelpExplainsEveryOption) {
  Outcome help = RunCampSim("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--span",
                             "--out",
                             "--no-pictures",
                             "--trace",
                             "--quiet",
                             "--wine",
                             "--windows-build",
                             "--settings",
                             "--help",
                             "set NAME VALUE",
                             "settings FILE",
                             "at H:MM:SS",
                             "end H:MM:SS",
                             "speech-frames",
                             "walk-speed",
                             "loading-frames",
                             "respawn-ms",
                             "hold control",
                             "kill player",
                             "load save",
                             "reload plugin",
                             "CampScene.log",
                             "plugin log:",
                             "--scene",
                             "--alone",
                             "CampScene/scenes/",
                             "[Scenes] Off = camp"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

// A short span of a good scenario: events on standard output, stamped with game time, and
// both pictures written.
TEST(CampSimApp, PlaysAScenarioAndDrawsItsPictures) {
  // No scenario is named, so camp_sim picks its own and --span shortens it to thirty seconds.
  std::string dir = ::testing::TempDir() + "camp_sim_app_play";
  Outcome played = RunCampSim("--span 0:00:30 --quiet --out " + dir + " 2>/dev/null");
  EXPECT_EQ(played.status, 0);
  // The newline at the end of the searched text pins the end of the event line: a longer activity
  // name would not match.
  EXPECT_NE(played.out.find(" 0:00:02.013  Sadie       activity CC_WORLD_HUMAN_CAMP_FIRE_STAND\n"),
            std::string::npos)
      << played.out;
  EXPECT_NE(played.out.find("player      conversation starts \"Long time\""), std::string::npos);
  EXPECT_TRUE(Exists(dir + "/camp_map.svg"));
  EXPECT_TRUE(Exists(dir + "/camp_timeline.svg"));
}

// It begins with a slash because it is appended straight to the output directory. The spaces and
// accented letters put the path handling to the test, and the escapes keep the name independent of
// how this source is encoded. It has to match the folder camp_sim uses, or the checks below look
// in the wrong place.
constexpr const char* kGameFolder = "/Red Camp \u00DCn\u00EFc\u00F6d\u00E9 Folder";

// The plugin's settings reach the game folder beside it as CampScene.ini: from --settings,
// else from the scenario's settings line (beside the scenario); with neither, an .ini and a
// log an earlier run left there are gone, so the plugin reads only what this run gives it.
TEST(CampSimApp, TheSettingsFileLiesBesideThePluginInTheGameFolder) {
  std::string dir = ::testing::TempDir() + "camp_sim_settings";
  mkdir(dir.c_str(), 0755);
  // The two files differ in content, so what ends up in the game folder tells which source was
  // used.
  std::ofstream(dir + "/scenario.ini") << "[Prompts]\nHoldMs = 1500\n";
  std::ofstream(dir + "/option.ini") << "[Camp]\nEnabled = false\n";
  // The name has no directory: it must be found beside the scenario, not in the directory the
  // tests run from.
  std::ofstream(dir + "/with.camp") << "settings scenario.ini\nend 0:00:01\n";
  std::ofstream(dir + "/without.camp") << "end 0:00:01\n";
  struct Case {
    const char* what;
    std::string arguments;
    std::string ini;  // empty: no file
  };
  const Case cases[] = {
      {"the scenario's line", dir + "/with.camp", "[Prompts]\nHoldMs = 1500\n"},
      {"--settings over the scenario's line", dir + "/with.camp --settings " + dir + "/option.ini",
       "[Camp]\nEnabled = false\n"},
      {"--settings alone", dir + "/without.camp --settings " + dir + "/option.ini",
       "[Camp]\nEnabled = false\n"},
      {"none", dir + "/without.camp", ""},
  };
  std::string game = dir + "/out" + kGameFolder;
  for (const Case& c : cases) {
    // mkdir makes one level at a time, so the parent comes first. From the second case on both
    // exist already and the calls fail harmlessly.
    mkdir((dir + "/out").c_str(), 0755);
    mkdir(game.c_str(), 0755);
    // Planted anew for each case, so every run has something old to replace or remove. Each stream
    // is a temporary that closes at the end of its statement, so the text is on disk before
    // camp_sim starts.
    std::ofstream(game + "/CampScene.ini") << "left by an earlier run\n";
    std::ofstream(game + "/CampScene.log") << "left by an earlier run\n";
    Outcome played = RunCampSim(c.arguments + " --quiet --no-pictures --out " + dir + "/out");
    EXPECT_EQ(played.status, 0) << c.what;
    // For the case "none" ini is empty, so the planted file must be gone; for the others a file
    // must be there.
    EXPECT_EQ(Exists(game + "/CampScene.ini"), !c.ini.empty()) << c.what;
    if (!c.ini.empty()) {
      EXPECT_EQ(ReadAll(game + "/CampScene.ini"), c.ini) << c.what;
    }
    // ReadAll gives an empty string for a file that is not there, so this holds whether the old
    // log was removed or written anew.
    EXPECT_NE(ReadAll(game + "/CampScene.log"), "left by an earlier run\n") << c.what;
  }
}

TEST(CampSimApp, AMissingSettingsFileIsRefusedNamingWhereItWasNamed) {
  std::string dir = ::testing::TempDir() + "camp_sim_no_settings";
  mkdir(dir.c_str(), 0755);
  // The comment line puts the settings line second, so the :2 in the message shows that comment
  // lines are counted too.
  std::ofstream(dir + "/with.camp") << "# moved\nsettings gone.ini\nend 0:00:01\n";
  struct Case {
    std::string arguments;
    std::string message;
  };
  // In the second case both files are missing, yet only the one from --settings is reported, since
  // the option outranks the scenario's line.
  const Case cases[] = {
      {dir + "/with.camp", "camp_sim: cannot read the settings file " + dir +
                               "/gone.ini: No such file or directory (named by " + dir +
                               "/with.camp:2)\n"},
      {dir + "/with.camp --settings " + dir + "/missing.ini",
       "camp_sim: cannot read the settings file " + dir +
           "/missing.ini: No such file or directory (named by --settings)\n"},
  };
  for (const Case& c : cases) {
    Outcome refused = RunCampSim(c.arguments + " --quiet --out " + dir + "/out 2>&1");
    EXPECT_EQ(refused.status, 2) << c.arguments;
    EXPECT_EQ(refused.out, c.message);
    // Pictures were not switched off, so the absent map shows that the run stopped before drawing.
    EXPECT_FALSE(Exists(dir + "/out/camp_map.svg"));
  }
}

}  // namespace
