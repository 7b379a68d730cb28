// camp_sim --check: the reader's messages as the plugin logs them, and warnings for names the
// game's lists lack, with the nearest known one. The shipped scenes read without either.

#include "sim/scene_check/scene_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "scene_file_fixture.h"

namespace {

struct CheckRun {
  int status;
  std::string output;
};

CheckRun Check(const std::string& path) {
  std::ostringstream out;
  const int status = campsim::CheckSceneFile(path, CAMP_GAME_NAMES_DIR, out);
  return {status, out.str()};
}

std::string WriteScene(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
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
  EXPECT_EQ(logged.messages.size(), 3u);
}

TEST(SceneCheckTest, AFileThatCannotBeReadSaysSo) {
  const CheckRun run = Check(::testing::TempDir() + "no_such_scene.toml");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("cannot read the file"), std::string::npos);
}

}  // namespace
