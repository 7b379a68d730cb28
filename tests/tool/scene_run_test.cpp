// camp_sim --scene: a modder's scene played from the game folder beside the plugin, as in the
// game, beside the built-in camp and alone; a scene with an error told as --check tells it, the
// run going on without it. The expected places are the example scene's own, copied by hand from
// scenes/examples/quiet_reader.toml.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "camp_sim_run.h"
#include "svg_reading.h"

namespace {

using svgreading::Element;
using svgreading::Parse;
using svgreading::ParsedSvg;

const std::string kExample = CAMP_EXAMPLE_SCENE;
const std::string kGameFolder = "/Red Camp \u00DCn\u00EFc\u00F6d\u00E9 Folder";

// Her spawn point (the bench) and heading, and the end of her stroll.
constexpr const char* kReaderSpawned =
    " the reader  spawned at (-312.604, 791.225, 117.842) facing 90.000\n";
constexpr const char* kReaderStrolls = " the reader  walks to (-298.117, 803.550, 118.410)\n";
constexpr double kStrollEast = -298.117 - -312.604;
constexpr double kStrollNorth = 803.550 - 791.225;

// Long enough for her coffee, her journal and her stroll, with her conversation on the way.
const std::string kVisit = CAMP_READER_VISIT;

struct SceneRun {
  Outcome played;
  std::string dir;
  ParsedSvg map;
  ParsedSvg timeline;
};

SceneRun PlayVisit(const std::string& name, const std::string& options) {
  SceneRun run;
  run.dir = ::testing::TempDir() + name;
  mkdir(run.dir.c_str(), 0755);
  run.played = RunCampSim(kVisit + " --quiet --out " + run.dir + " " + options + " 2>" + run.dir +
                          "/stderr.txt");
  run.map = Parse(ReadAll(run.dir + "/camp_map.svg"));
  run.timeline = Parse(ReadAll(run.dir + "/camp_timeline.svg"));
  return run;
}

const Element* Find(const ParsedSvg& svg, const std::string& cls, const std::string& actor) {
  for (const Element& e : svg.elements) {
    auto c = e.attributes.find("class");
    auto a = e.attributes.find("data-actor");
    if (c != e.attributes.end() && c->second == cls && a != e.attributes.end() &&
        a->second == actor) {
      return &e;
    }
  }
  return nullptr;
}

// Her spawn circle and her stroll's waypoint lie on the map as the file places them: north up,
// one scale on both axes.
void ExpectTheReaderOnTheMap(const ParsedSvg& map) {
  ASSERT_TRUE(map.wellFormed) << map.error;
  const Element* spawn = Find(map, "spawn", "the reader");
  const Element* stroll = Find(map, "waypoint", "the reader");
  ASSERT_NE(spawn, nullptr);
  ASSERT_NE(stroll, nullptr);
  double east = std::stod(stroll->attributes.at("cx")) - std::stod(spawn->attributes.at("cx"));
  double south = std::stod(stroll->attributes.at("cy")) - std::stod(spawn->attributes.at("cy"));
  EXPECT_GT(east, 0);
  EXPECT_NEAR(east / -south, kStrollEast / kStrollNorth, 0.02);
  EXPECT_NE(Find(map, "path", "the reader"), nullptr) << "her stroll is drawn";
  EXPECT_NE(map.text.find("the reader spawn"), std::string::npos);
}

// Her day as the narration, the map and the timeline show it, and her conversation.
void ExpectTheReadersDay(const SceneRun& run) {
  EXPECT_EQ(run.played.status, 0) << ReadAll(run.dir + "/stderr.txt");
  const std::string& out = run.played.out;
  EXPECT_NE(out.find(kReaderSpawned), std::string::npos) << out;
  EXPECT_NE(out.find(kReaderStrolls), std::string::npos);
  EXPECT_NE(out.find(" the reader  activity WORLD_HUMAN_SIT_GROUND_READING_JOURNAL\n"),
            std::string::npos);
  EXPECT_NE(out.find(" player      conversation starts \"Ask about the journal\""),
            std::string::npos);
  EXPECT_EQ(ReadAll(run.dir + kGameFolder + "/CampScene/scenes/quiet_reader.toml"),
            ReadAll(kExample));
  ExpectTheReaderOnTheMap(run.map);
  ASSERT_TRUE(run.timeline.wellFormed) << run.timeline.error;
  EXPECT_GE(run.timeline.Count("lane-the-reader", "rect", "activity"), 2u);
  EXPECT_GE(run.timeline.Count("lane-the-reader", "rect", "walk"), 1u);
}

TEST(SceneRun, TheExampleScenePlaysBesideTheCamp) {
  SceneRun run = PlayVisit("scene_beside", "--scene " + kExample);
  ExpectTheReadersDay(run);
  EXPECT_NE(run.played.out.find(" Sadie       spawned at (-559.336, 2708.969, 320.090)"),
            std::string::npos);
  EXPECT_EQ(run.map.Count("spawn-points", "circle", "spawn"), 5u);
  EXPECT_GE(run.timeline.Count("lane-Sadie", "rect", "activity"), 1u);
  EXPECT_EQ(run.timeline.Count("lane-talk", "rect", "conversation"), 1u);
}

TEST(SceneRun, AloneNothingOfTheCampIsMade) {
  SceneRun run = PlayVisit("scene_alone", "--alone --scene " + kExample);
  ExpectTheReadersDay(run);
  const std::string& out = run.played.out;
  for (const char* camp : {" Sadie ", " the dog ", " camp ", "prop set", "\"Long time\""}) {
    EXPECT_EQ(out.find(camp), std::string::npos) << camp;
  }
  EXPECT_EQ(ReadAll(run.dir + kGameFolder + "/CampScene.ini"), "\n[Scenes]\nOff = camp\n");

  EXPECT_EQ(run.map.Count("spawn-points", "circle", "spawn"), 1u);
  EXPECT_EQ(run.map.Count("objects", "rect", "object"), 0u);
  EXPECT_EQ(run.timeline.Count("lane-Sadie", "text"), 0u);
}

// A scene whose routine goes to a state it does not have: camp_sim says what --check says of
// it, the plugin finds it in the game folder and skips it as in the game, and the camp plays.
TEST(SceneRun, ASceneWithAnErrorIsToldAsTheCheckTellsItAndTheRunGoesOn) {
  std::string dir = ::testing::TempDir() + "scene_error";
  mkdir(dir.c_str(), 0755);
  std::string text = ReadAll(kExample);
  size_t next = text.find("next = \"coffee\"");
  ASSERT_NE(next, std::string::npos);
  text.replace(next, 15, "next = \"tea\"");
  std::string broken = dir + "/quiet_reader.toml";
  std::ofstream(broken) << text;

  Outcome checked = RunCampSim("--check " + broken);
  EXPECT_EQ(checked.status, 1);
  ASSERT_NE(checked.out.find("\"tea\""), std::string::npos) << checked.out;

  Outcome played = RunCampSim("--quiet --no-pictures --span 0:00:10 --out " + dir +
                              "/out --scene " + broken + " 2>" + dir + "/stderr.txt");
  // The run went through, but a scene of it was skipped: status 3, and its end says so.
  EXPECT_EQ(played.status, 3);
  std::string told = ReadAll(dir + "/stderr.txt");
  EXPECT_EQ(told.rfind(checked.out, 0), 0u) << told;
  EXPECT_NE(told.find("played without"), std::string::npos) << told;
  const std::string summary =
      "camp_sim: scenes played: camp (built in)\n"
      "camp_sim: not played: quiet_reader.toml, skipped for its errors, told above\n";
  ASSERT_GE(told.size(), summary.size()) << told;
  EXPECT_EQ(told.substr(told.size() - summary.size()), summary);
  EXPECT_NE(played.out.find(" Sadie       spawned at"), std::string::npos);
  EXPECT_EQ(played.out.find("the reader"), std::string::npos);
  // The plugin logs the same first message.
  std::string first = checked.out.substr(0, checked.out.find('\n'));
  EXPECT_NE(played.out.find(" plugin      log: "), std::string::npos);
  EXPECT_NE(played.out.find(first), std::string::npos) << played.out;
}

// The scenes folder holds this run's scenes only; two of one file name, a missing one and
// --alone without a scene are refused before anything runs.
TEST(SceneRun, TheScenesFolderHoldsThisRunsScenesOnly) {
  std::string dir = ::testing::TempDir() + "scene_folder";
  std::string scenes = dir + "/out" + kGameFolder + "/CampScene/scenes";
  mkdir(dir.c_str(), 0755);
  mkdir((dir + "/other").c_str(), 0755);
  std::ofstream(dir + "/other/quiet_reader.toml") << ReadAll(kExample);
  std::ofstream(dir + "/short.camp") << "end 0:00:01\n";
  std::string run = dir + "/short.camp --quiet --no-pictures --out " + dir + "/out ";

  ASSERT_EQ(RunCampSim(run + "--scene " + kExample + " 2>/dev/null").status, 0);
  EXPECT_TRUE(Exists(scenes + "/quiet_reader.toml"));
  ASSERT_EQ(RunCampSim(run + "2>/dev/null").status, 0);
  EXPECT_FALSE(Exists(scenes + "/quiet_reader.toml")) << "an earlier run's scene would play";

  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--scene " + kExample + " --scene " + dir + "/other/quiet_reader.toml",
       "camp_sim: two scene files named quiet_reader.toml: " + dir + "/other/quiet_reader.toml\n"},
      {"--scene " + dir + "/gone.toml",
       dir + "/gone.toml: cannot read the file\ncamp_sim: cannot read the scene file " + dir +
           "/gone.toml (named by --scene)\n"},
      {"--alone",
       "camp_sim: --alone plays the --scene files without the camp, but no --scene was given "
       "(see camp_sim --help)\n"},
  };
  for (const Case& c : cases) {
    Outcome refused = RunCampSim(run + c.arguments + " 2>&1");
    EXPECT_EQ(refused.status, 2) << c.arguments;
    // After what the check says of each scene that reads.
    ASSERT_GE(refused.out.size(), c.message.size()) << refused.out;
    EXPECT_EQ(refused.out.substr(refused.out.size() - c.message.size()), c.message);
  }
}

}  // namespace

namespace {

// Another scene's prompt on Sadie's model: beside the camp every scene plays apart and, while
// one of them talks, switches off each prompt of its own. The narration must tell the
// conversation held from the prompts only quieted with it.
constexpr char kAlsoOnSadie[] = R"(name = "also_on_sadie"

[[characters]]
id = "cousin"
model = "cs_mrsadler"
place = [-600.0, 2700.0, 320.0]
relationship = "cousins"

[talker]
model = "cs_mrsadler"

[[prompts]]
label = "Ask the cousin"
control = "INPUT_CONTEXT_B"
hold_ms = 700
conversation = "ask"

[[conversations]]
id = "ask"
lines = [{ player = "GREET_MED", variation = 1 }, { target = "GREET_JOHN", variation = 2 }]
)";

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SceneRun, BesideAnotherScenesPromptsOnHerOnlyTheConversationHeldIsTold) {
  const std::string dir = ::testing::TempDir() + "also_on_sadie";
  mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "/also_on_sadie.toml") << kAlsoOnSadie;
  std::ofstream(dir + "/chat.camp") << "at 0:00:30 target sadie\n"
                                       "at 0:00:31 hold \"Chat\"\n"
                                       "end 0:01:00\n";
  const Outcome played =
      RunCampSim(dir + "/chat.camp --scene " + dir +
                 "/also_on_sadie.toml --quiet --no-pictures --out " + dir + " 2>/dev/null");
  ASSERT_EQ(played.status, 0) << played.out;
  EXPECT_EQ(Occurrences(played.out, "conversation starts"), 1u) << played.out;
  EXPECT_EQ(Occurrences(played.out, "conversation starts \"Chat\""), 1u) << played.out;
}

}  // namespace
