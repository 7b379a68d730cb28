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

#include "scene_file_fixture.h"

namespace {

// The tests below expect status 0 for a scene that reads, with or without warnings, 1 for a scene
// the reader refuses and 2 for a file that cannot be read.
struct CheckRun {
  int status;
  std::string output;
};

// Collects the output in a string, so that a test can compare it whole: one extra warning or one
// changed word fails it.
CheckRun Check(const std::string& path) {
  std::ostringstream out;
  const int status = campsim::CheckSceneFile(path, CAMP_GAME_NAMES_DIR, out);
  return {status, out.str()};
}

// In a folder of this process's own: ctest runs the cases of one table side by side, each in a
// process of its own, and they must not write one another's file.
std::string WriteScene(const std::string& name, const std::string& text) {
  const std::string folder = ::testing::TempDir() + "scene_check_" + std::to_string(getpid());
  // A folder that is there already is no error, so one process may write several scenes into it.
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + name;
  // Binary mode keeps each "\n" a single byte on any platform. The temporary stream closes at the
  // end of this statement, so the text is on disk before the caller gets the path.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(SceneCheckTest, TheShippedScenesReadWithoutErrorOrWarning) {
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

// Sends one text down both paths, straight through the reader and through the check of a file, and
// expects the same lines. The reader is given the bare file name because the check prints that and
// not the folder.
TEST(SceneCheckTest, AnErrorPrintsWhatThePluginWouldLogAndFails) {
  const std::string text = "name = \"broken\"\n[[characters]]\nid = \"a\"\n";
  const std::string path = WriteScene("broken.toml", text);
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult logged = ReadSceneText(text, *scene, "broken.toml");
  std::string expected;
  for (const std::string& line : logged.messages) expected += line + "\n";
  const CheckRun run = Check(path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, expected);
  // Equal outputs show no more than that the two paths agree; the count pins that there is
  // something to print. The character lacks a model, a place and a relationship.
  EXPECT_EQ(logged.messages.size(), 3u);
}

// Where a scene reaches beyond itself: a relationship group of the game's own, and a map layer
// the built-in camp (scenes/camp.toml) removes or requests the other way.
struct ReachCase {
  const char* what;
  std::string text;  // from line 5, after one character's head
  std::string warnings;
};
// GoogleTest finds this overload by the argument's type and prints the case's title with it when a
// case fails, in place of the struct's contents.
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.what; }

const std::string kReachHead =
    "name = \"reach\"\n"
    "[[characters]]\n"
    "id = \"a\"\n"
    "model = \"cs_mrsadler\"\n"
    "place = [0, 0, 0]\n";

const std::string kGameGroup =
    " is the game's own (every group named REL_... is): the scene makes it friendly with the "
    "player's, and so every ped of that group across the game; a name of the scene's own keeps it "
    "to the scene's characters\n";

// Built at start-up from kGameGroup, which therefore has to stay defined above it. Layers are
// compared by number, not by spelling: the last case writes 0xd3eea4b6 and the warning shows
// 0xD3EEA4B6. In the same case 0x12345678 draws no warning, as the camp neither requests nor
// removes it.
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
  // Each expected warning ends in one line break, so the breaks give the number for the closing
  // line: two for the last case, hence ", with 2 warning(s)". With none, that part is left out.
  const size_t count = std::count(GetParam().warnings.begin(), GetParam().warnings.end(), '\n');
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, GetParam().warnings + "reach.toml: scene \"reach\" reads without an error" +
                            (count ? ", with " + std::to_string(count) + " warning(s)" : "") +
                            "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneReachTest, ::testing::ValuesIn(kReachCases));

// Nothing in these tests writes a file of this name. Status 2 keeps an unreadable file apart from
// a refused scene, which gives 1.
TEST(SceneCheckTest, AFileThatCannotBeReadSaysSo) {
  const CheckRun run = Check(::testing::TempDir() + "no_such_scene.toml");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("cannot read the file"), std::string::npos);
}

}  // namespace
