// A key or a name that is not there: the message names the known one it most likely meant when
// it is a slip or two away, and none when nothing is that near. Each case is a sound scene with
// one slip; the nearest expected is written by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene_file_fixture.h"

namespace {

const std::string kScene =
    "name = \"pond\"\n"
    "[points]\n"
    "jetty = [1.0, 2.0, 3.0]\n"
    "[[characters]]\n"
    "id = \"angler\"\n"
    "model = \"cs_mrsadler\"\n"
    "place = \"jetty\"\n"
    "relationship = \"REL_GANG_DUTCHS\"\n"
    "[setup]\n"
    "steps = [{ character = \"angler\", ground = true }]\n"
    "[[routines]]\n"
    "character = \"angler\"\n"
    "[[routines.states]]\n"
    "name = \"cast\"\n"
    "at_once = true\n"
    "reset_timer = true\n"
    "next = \"cast\"\n"
    "[talker]\n"
    "character = \"angler\"\n"
    "[[prompts]]\n"
    "label = \"Fish\"\n"
    "control = \"INPUT_CONTEXT_Y\"\n"
    "conversation = \"greeting\"\n"
    "[[conversations]]\n"
    "id = \"greeting\"\n"
    "lines = [{ target = \"GREET_MED\", variation = 1 }]\n";

struct NearestCase {
  const char* what;
  const char* replace;
  const char* with;
  const char* says;  // the end of the one message, before "; scene ... skipped"
};

const NearestCase kCases[] = {
    {"a key with two letters swapped",
     "model = ", "modle = ", "unknown key \"modle\" (nearest known: model; known: id,"},
    {"a key missing a letter, in a step", "ground = true", "groud = true",
     "unknown key \"groud\" (nearest known: ground; known: character, walk_to,"},
    {"a key in the wrong case", "reset_timer", "Reset_Timer",
     "unknown key \"Reset_Timer\" (nearest known: reset_timer; known: name,"},
    {"a key too short to be a slip of anything",
     "label = ", "lb = ", "unknown key \"lb\" (known: label, control, hold_ms, conversation)"},
    {"a point", "place = \"jetty\"", "place = \"jety\"",
     "names the point \"jety\", but [points] has no such point (nearest known: jetty)"},
    {"a character, in a step", "{ character = \"angler\"", "{ character = \"anglr\"",
     "names the character \"anglr\", but the scene has no such character (nearest known: angler)"},
    {"a state", "next = \"cast\"", "next = \"cats\"",
     "goes to the state \"cats\", but the routine has no state of that name (nearest known: cast)"},
    {"a conversation", "conversation = \"greeting\"", "conversation = \"greting\"",
     "no such conversation (nearest known: greeting)"},
    {"a name nothing is near", "next = \"cast\"", "next = \"reel\"",
     "goes to the state \"reel\", but the routine has no state of that name"},
};

class NearestKnownTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestKnownTest, NamesTheKnownOneMeant) {
  const NearestCase& c = GetParam();
  std::string text = kScene;
  const size_t at = text.find(c.replace);
  ASSERT_NE(at, std::string::npos) << c.replace;
  text.replace(at, std::string(c.replace).size(), c.with);
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result = ReadSceneText(text, *scene, "pond.toml");
  EXPECT_FALSE(result.accepted);
  // A required key misspelt is also missing; the message about the slip is the one looked at.
  const std::string ending = c.says;
  const std::string* message = nullptr;
  for (const std::string& m : result.messages)
    if (m.find(ending) != std::string::npos) message = &m;
  ASSERT_NE(message, nullptr) << "no message says " << ending
                              << "\nfirst: " << (result.messages.empty() ? "" : result.messages[0]);
  // A case written to its end: nothing more is offered than it says.
  if (ending.back() != ',') {
    EXPECT_NE(message->find(ending + "; scene \"pond\" skipped"), std::string::npos) << *message;
  }
}

INSTANTIATE_TEST_SUITE_P(Slips, NearestKnownTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NearestCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST(NearestKnownTest, TheSceneWithoutASlipReads) {
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result = ReadSceneText(kScene, *scene, "pond.toml");
  EXPECT_TRUE(result.accepted) << (result.messages.empty() ? "" : result.messages[0]);
}

}  // namespace
