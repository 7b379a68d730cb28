// camp_sim --check: the reader's messages as the plugin logs them, and warnings for names the
// game's lists lack, with the nearest known one. The shipped scenes read without either.

#include "sim/scene_check/scene_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scene_file_fixture.h"

namespace {

// What one check leaves behind. The tests below expect status 0 for a scene that reads, with or
// without warnings, 1 for a scene that is refused and 2 for a file that cannot be read.
struct CheckRun {
  int status;
  std::string output;
};

// Runs the check inside the test process, writing to a string stream, with the name lists of the
// folder CAMP_GAME_NAMES_DIR. The default language asks for no list of the scene's texts, so a
// test that wants one passes its own.
CheckRun Check(const std::string& path, int32_t language = campsim::kNoLanguageShown) {
  std::ostringstream out;
  const int status = campsim::CheckSceneFile(path, CAMP_GAME_NAMES_DIR, out, language);
  return {status, out.str()};
}

// In a folder of this process's own: ctest runs the cases of one table side by side, each in a
// process of its own, and they must not write one another's file.
std::string WriteScene(const std::string& name, const std::string& text) {
  const std::string folder = ::testing::TempDir() + "scene_check_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + name;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the path is used. Binary mode keeps the bytes just as the test wrote them.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(SceneCheckTest, TheShippedScenesReadWithoutErrorOrWarning) {
  // Messages begin with the bare file name: examples/quiet_reader.toml shows as quiet_reader.toml.
  // The full output is compared because a warning would leave the status at 0.
  EXPECT_EQ(Check(std::string(CAMP_SCENES_DIR) + "/camp.toml").output,
            "camp.toml: scene \"camp\" reads without an error\n");
  EXPECT_EQ(Check(std::string(CAMP_SCENES_DIR) + "/examples/quiet_reader.toml").output,
            "quiet_reader.toml: scene \"quiet_reader\" reads without an error\n");
}

TEST(SceneCheckTest, ANameTheListsLackIsAWarningWithTheNearestKnownName) {
  const std::string path =
      WriteScene("typo.toml",
                 "name = \"typo\"\n"
                 "[[characters]]\n"
                 "id = \"a\"\n"
                 "model = 0x12345678\n"
                 "place = [0, 0, 0]\n"
                 "relationship = \"REL_GANG_DUTCHS\"\n"
                 "[setup]\n"
                 "steps = [{ character = \"a\", scenario = \"WORLD_HUMAN_COFEE_DRINK\" }]\n"
                 "[talker]\n"
                 "model = \"cs_mrsadlr\"\n"
                 "[[prompts]]\n"
                 "label = \"Hi\"\n"
                 "control = \"INPUT_CONTEXT_Z\"\n"
                 "conversation = \"c\"\n"
                 "[[conversations]]\n"
                 "id = \"c\"\n"
                 "lines = [{ target = \"GREET_MED\", variation = 1 }]\n");
  const CheckRun run = Check(path);
  EXPECT_EQ(run.status, 0);
  // A hash has no letters to compare, so its warning offers no nearest name. INPUT_CONTEXT_Z is
  // one letter away from INPUT_CONTEXT_A but also from INPUT_CONTEXT_Y, which the list knows too
  // (the language test below uses it without a warning); expecting A pins down which of several
  // equally near names is offered.
  EXPECT_EQ(run.output,
            "typo.toml: warning: character \"a\": the model 0x12345678 is not the hash of a ped "
            "model in the game's list; used as written\n"
            "typo.toml line 8, column 40: warning: set-up: the scenario "
            "\"WORLD_HUMAN_COFEE_DRINK\" is not in the game's list of scenarios (nearest known: "
            "WORLD_HUMAN_COFFEE_DRINK); used as written\n"
            "typo.toml line 10, column 9: warning: [talker]: the ped model \"cs_mrsadlr\" is not "
            "in the game's list of ped models (nearest known: cs_mrsadler); used as written\n"
            "typo.toml line 13, column 11: warning: prompt 1: the control \"INPUT_CONTEXT_Z\" is "
            "not in the game's list of controls (nearest known: INPUT_CONTEXT_A); used as "
            "written\n"
            "typo.toml: scene \"typo\" reads without an error, with 4 warning(s)\n");
}

TEST(SceneCheckTest, AnErrorPrintsWhatThePluginWouldLogAndFails) {
  const std::string text = "name = \"broken\"\n[[characters]]\nid = \"a\"\n";
  const std::string path = WriteScene("broken.toml", text);
  auto scene = std::make_unique<SceneFile>();
  // The expected output comes from the reader itself, so the check is held to the reader's words
  // without repeating them here. The file name must match the one given to WriteScene, as messages
  // begin with it.
  const SceneReadResult logged = ReadSceneText(text, *scene, "broken.toml");
  std::string expected;
  for (const std::string& line : logged.messages) expected += line + "\n";
  const CheckRun run = Check(path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, expected);
  // The character lacks a model, a place and a relationship; the count shows that the comparison
  // above covered a message for each.
  EXPECT_EQ(logged.messages.size(), 3u);
}

// Where a scene reaches beyond itself: a relationship group of the game's own, and a map layer
// the built-in camp (scenes/camp.toml) removes or requests the other way.
struct ReachCase {
  const char* what;
  std::string text;  // from line 5, after one character's head
  std::string warnings;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReachCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.what; }

// Leaves out the relationship, so a case has to supply it first, before a new table header ends
// the character's keys.
const std::string kReachHead =
    "name = \"reach\"\n"
    "[[characters]]\n"
    "id = \"a\"\n"
    "model = \"cs_mrsadler\"\n"
    "place = [0, 0, 0]\n";

// Strings at namespace scope are initialised in the order they are written, so this one has to
// stand above the table that appends it.
const std::string kGameGroup =
    " is the game's own (every group named REL_... is): the scene makes it friendly with the "
    "player's, and so every ped of that group across the game; a name of the scene's own keeps it "
    "to the scene's characters\n";

// REL_GANG_DUTCHS begins with REL_ as REL_COP does but gives no warning, since the camp joins it
// already. For layers the direction decides: 0xEBD216BD may be requested because the camp requests
// it too, while requesting 0x78E9D3FC, which the camp removes, warns. The hash written 0xd3eea4b6
// is printed as 0xD3EEA4B6, from its value and not its spelling.
const ReachCase kReachCases[] = {
    {"a group of the scene's own", "relationship = \"FISHERS\"\n", ""},
    {"the group the camp joins already", "relationship = \"REL_GANG_DUTCHS\"\n", ""},
    {"a group of the game's own", "relationship = \"REL_COP\"\n",
     "reach.toml line 6, column 16: warning: character \"a\": the relationship group \"REL_COP\"" +
         kGameGroup},
    {"... in any case, as the game hashes it", "relationship = \"rel_cop\"\n",
     "reach.toml line 6, column 16: warning: character \"a\": the relationship group \"rel_cop\"" +
         kGameGroup},
    {"layers the camp requests and removes, the same way, and others",
     "relationship = \"FISHERS\"\n"
     "[map_layers]\n"
     "request = [0xEBD216BD, 0x12345678]\n"
     "remove = [0x44B4F9BD, 0x12345679]\n",
     ""},
    {"a layer the camp removes, requested; one it requests, removed",
     "relationship = \"FISHERS\"\n"
     "[map_layers]\n"
     "request = [0x12345678, 0x78E9D3FC]\n"
     "remove = [0xd3eea4b6]\n",
     "reach.toml: warning: [map_layers] request: the layer 0x78E9D3FC is one the built-in camp "
     "removes; while both play, each undoes the other on every tick\n"
     "reach.toml: warning: [map_layers] remove: the layer 0xD3EEA4B6 is one the built-in camp "
     "requests; while both play, each undoes the other on every tick\n"},
};

class SceneReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(SceneReachTest, IsAWarningAndTheSceneStillReads) {
  const CheckRun run = Check(WriteScene("reach.toml", kReachHead + GetParam().text));
  // Each expected warning must end in exactly one newline for this to hold: the case with two
  // clashing layers gives 2 and the ending ", with 2 warning(s)", an empty string gives 0 and no
  // such ending.
  const size_t count = std::count(GetParam().warnings.begin(), GetParam().warnings.end(), '\n');
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, GetParam().warnings + "reach.toml: scene \"reach\" reads without an error" +
                            (count ? ", with " + std::to_string(count) + " warning(s)" : "") +
                            "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneReachTest, ::testing::ValuesIn(kReachCases));

// A scene that lives with the world: weather types the game's list lacks, and routine states
// whose hours never come while the scene is there (its [present] hours on line 3).
const std::string kNightHead =
    "name = \"night\"\n"         // 1
    "[present]\n"                // 2
    "hours = [21, 5]\n"          // 3
    "[[characters]]\n"           // 4
    "id = \"owl\"\n"             // 5
    "model = \"cs_mrsadler\"\n"  // 6
    "place = [0, 0, 0]\n"        // 7
    "relationship = \"OWLS\"\n"  // 8
    "[[routines]]\n"             // 9
    "character = \"owl\"\n"      // 10
    "[[routines.states]]\n"      // 11
    "at_once = true\n"           // 12
    "reset_timer = false\n";     // 13

// States from line 14 on, each of three lines with its hours on the second.
std::string NightStates(const std::vector<std::string>& windows) {
  std::string text = kNightHead;
  for (const std::string& window : windows)
    text += "[[routines.states]]\nhours = " + window + "\nreset_timer = false\n";
  return text;
}

// Repeats the [present] hours of kNightHead, so the two have to change together.
const std::string kNever =
    " never fall inside the scene's [present] hours [21, 5], so it waits for an hour the scene is "
    "never there at\n";

// A window runs up to its last hour without including it. The scene is there from 21 to 5, so [5,
// 21] just misses it at both ends, while [4, 5] lies inside and [4, 21] overlaps from 4 to 5. In
// the weather list the hash 0x12345678 passes without a warning, unlike the same number as a
// character's model above.
const ReachCase kWorldCases[] = {
    {"states within the night, at its edges and across midnight",
     NightStates({"[22, 23]", "[21, 22]", "[4, 5]", "[23, 2]", "[0, 24]", "[4, 21]"}), ""},
    {"states by day, from the hour the night ends to the hour it begins",
     NightStates({"[10, 14]", "[5, 21]", "[6, 7]", "[20, 21]"}),
     "world.toml line 15, column 9: warning: routine \"owl\" state 1: its hours [10, 14]" + kNever +
         "world.toml line 18, column 9: warning: routine \"owl\" state 2: its hours [5, 21]" +
         kNever +
         "world.toml line 21, column 9: warning: routine \"owl\" state 3: its hours [6, 7]" +
         kNever +
         "world.toml line 24, column 9: warning: routine \"owl\" state 4: its hours [20, 21]" +
         kNever},
    {"a state by the clock in a scene there at all hours",
     "name = \"day\"\n[[characters]]\nid = \"a\"\nmodel = \"cs_mrsadler\"\nplace = [0, 0, 0]\n"
     "relationship = \"OWLS\"\n[[routines]]\ncharacter = \"a\"\n[[routines.states]]\n"
     "hours = [10, 14]\nreset_timer = false\n",
     ""},
    {"weather types the game's list lacks, in any case, beside known ones and hashes",
     "name = \"wet\"\n[present]\nweather = [\"RAIN\", \"thunderstrom\", 0x12345678, \"SNOWY\"]\n"
     "[[characters]]\nid = \"a\"\nmodel = \"cs_mrsadler\"\nplace = [0, 0, 0]\n"
     "relationship = \"OWLS\"\n",
     "world.toml line 3, column 20: warning: [present] weather: the weather type \"thunderstrom\" "
     "is not in the game's list of weather types (nearest known: THUNDERSTORM); used as written\n"
     "world.toml line 3, column 48: warning: [present] weather: the weather type \"SNOWY\" is not "
     "in the game's list of weather types (nearest known: SNOW); used as written\n"},
};

// Takes the same struct as SceneReachTest, but its cases bring their own first lines, so its test
// has to read the scene's name out of the text.
class WorldSceneCheckTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(WorldSceneCheckTest, IsAWarningAndTheSceneStillReads) {
  const CheckRun run = Check(WriteScene("world.toml", GetParam().text));
  const size_t count = std::count(GetParam().warnings.begin(), GetParam().warnings.end(), '\n');
  EXPECT_EQ(run.status, 0);
  // The opening quote is the 8th character, so the name starts at index 8 and ends before the next
  // quote: for "wet" that quote is at 11, and 11 - 8 = 3. A case must therefore begin with its
  // name line, spaced exactly so.
  const std::string name = GetParam().text.substr(8, GetParam().text.find('"', 8) - 8);
  EXPECT_EQ(run.output,
            GetParam().warnings + "world.toml: scene \"" + name + "\" reads without an error" +
                (count ? ", with " + std::to_string(count) + " warning(s)" : "") + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldSceneCheckTest, ::testing::ValuesIn(kWorldCases));

// --check --language: the texts each language's players see, where the file writes them.
TEST(SceneCheckTest, ShowsTheScenesTextsInTheLanguageAsked) {
  const std::string path = WriteScene(
      "tongues.toml",
      "name = \"tongues\"\n"
      "[[characters]]\n"
      "id = \"a\"\n"
      "model = \"cs_mrsadler\"\n"
      "place = [0, 0, 0]\n"
      "relationship = \"OWLS\"\n"
      "on_spawn = [{ prompt_name = { en = \"Miller\", de = \"M\xC3\xBCller\" } }]\n"  // 7
      "[setup]\n"
      "steps = [{ character = \"a\", prompt_name = \"Old Miller\" }]\n"  // 9
      "[talker]\n"
      "character = \"a\"\n"
      "[[prompts]]\n"
      "label = { fr = \"Causer\", en = \"Chat\" }\n"  // 13
      "control = \"INPUT_CONTEXT_Y\"\n"
      "conversation = \"c\"\n"
      "[[conversations]]\n"
      "id = \"c\"\n"
      "lines = [{ target = \"GREET_MED\", variation = 1 }]\n");
  const std::string read = "tongues.toml: scene \"tongues\" reads without an error\n";
  struct Case {
    int32_t language;
    std::string out;
  };
  const Case cases[] = {
      {campsim::kNoLanguageShown, read},
      {2,  // German
       "tongues.toml line 7, column 51: in de: character \"a\" on_spawn step 1 prompt name "
       "\"M\xC3\xBCller\"\n"
       "tongues.toml line 9, column 43: in de: set-up step 1 prompt name \"Old Miller\"\n"
       "tongues.toml line 13, column 31: in de: prompt 1 label \"Chat\"\n" +
           read},
      {1,  // French
       "tongues.toml line 7, column 36: in fr: character \"a\" on_spawn step 1 prompt name "
       "\"Miller\"\n"
       "tongues.toml line 9, column 43: in fr: set-up step 1 prompt name \"Old Miller\"\n"
       "tongues.toml line 13, column 16: in fr: prompt 1 label \"Causer\"\n" +
           read},
  };
  for (const Case& c : cases) {
    const CheckRun run = Check(path, c.language);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, c.out) << c.language;
  }
}

TEST(SceneCheckTest, AFileThatCannotBeReadSaysSo) {
  const CheckRun run = Check(::testing::TempDir() + "no_such_scene.toml");
  // A status of its own keeps a file that could not be opened apart from a scene that was read and
  // refused, which gives 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("cannot read the file"), std::string::npos);
}

}  // namespace
