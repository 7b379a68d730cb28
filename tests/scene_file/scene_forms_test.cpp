// What a modder may write that the camp does not: a routine state of up to 16 actions, a talker
// given by its model's hash, and a wait among a character's spawn steps. Values and messages are
// written out by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene_file_fixture.h"

namespace {

// One character; a case's text follows from line 7.
const std::string kHead =
    "name = \"forms\"\n"
    "[[characters]]\n"
    "id = \"a\"\n"
    "model = \"cs_mrsadler\"\n"
    "place = [0, 0, 0]\n"
    "relationship = \"R\"\n";

std::string Skipped(int line, int column, const std::string& what) {
  return "forms.toml line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
         what + "; scene \"forms\" skipped";
}

// A state of `count` actions, each a wait of its own number of ms (1, 2, ...), on line 10.
std::string StateOfWaits(int count) {
  std::string actions;
  for (int i = 1; i <= count; ++i)
    actions += (i > 1 ? ", { wait = " : "{ wait = ") + std::to_string(i) + " }";
  return kHead +
         "[[routines]]\n"         // 7
         "character = \"a\"\n"    // 8
         "[[routines.states]]\n"  // 9
         "at_once = true\n"       // 10
         "reset_timer = false\n"  // 11
         "actions = [" +
         actions + "]\n";  // 12
}

TEST(SceneFormsTest, AStateTakesSixteenActionsInOrder) {
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result = ReadSceneText(StateOfWaits(16), *scene, "forms.toml");
  ASSERT_TRUE(result.accepted) << result.messages[0];
  const RoutineState& state = scene->scene.routines[0].states[0];
  ASSERT_EQ(state.actionCount, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(state.actions[i].kind, ActionKind::Wait);
    EXPECT_EQ(state.actions[i].waitMs, static_cast<uint32_t>(i + 1));
  }
}

TEST(SceneFormsTest, TheSeventeenthActionIsRefusedWhereItStands) {
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result = ReadSceneText(StateOfWaits(17), *scene, "forms.toml");
  EXPECT_FALSE(result.accepted);
  // "actions = [" is 11 columns; each of the first 16 items "{ wait = N }, " takes 14 columns,
  // or 15 from the tenth on: the 17th starts at 12 + 9 * 14 + 7 * 15.
  EXPECT_EQ(result.messages,
            std::vector<std::string>{Skipped(12, 12 + 9 * 14 + 7 * 15,
                                             "routine \"a\" state 0 has more than 16 actions, the "
                                             "most it may have")});
}

TEST(SceneFormsTest, ASpawnStepMayWait) {
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result =
      ReadSceneText(kHead + "on_spawn = [{ ground = true }, { wait = 500 }, { wild = true }]\n",
                    *scene, "forms.toml");
  ASSERT_TRUE(result.accepted) << result.messages[0];
  const CharacterDefinition& character = scene->scene.characters[0];
  ASSERT_EQ(character.onSpawnCount, 3);
  EXPECT_EQ(character.onSpawn[0].kind, ActionKind::Ground);
  EXPECT_EQ(character.onSpawn[1].kind, ActionKind::Wait);
  EXPECT_EQ(character.onSpawn[1].waitMs, 500u);
  EXPECT_EQ(character.onSpawn[2].kind, ActionKind::Wild);
}

TEST(SceneFormsTest, ATalkerModelGivenAsAHashIsTakenAsIt) {
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result =
      ReadSceneText(kHead + "[talker]\nmodel = 0x155E51DB\n", *scene, "forms.toml");
  ASSERT_TRUE(result.accepted) << result.messages[0];
  EXPECT_EQ(scene->talk.talker, TalkerKind::ByModel);
  EXPECT_EQ(scene->talk.talkerModelHash, 0x155E51DBu);
  EXPECT_EQ(scene->talk.talkerModel, nullptr);
}

// A wrong model is told the same way for a character and for the talker, but for whose it is.
struct ModelCase {
  const char* value;
  int column;  // of the value, after "model = "
  const char* fault;
};

const ModelCase kModelCases[] = {
    {"-1", 9, "model is -1, outside 0 to 4294967295"},
    {"0x100000000", 9, "model is 4294967296, outside 0 to 4294967295"},
    {"1.5", 9,
     "model is a number with a fraction, but it must be a name in quotes or a hash such as "
     "0x155E51DB"},
    {"\"cs mrsadler\"", 9,
     "model \"cs mrsadler\" is not a name the game could have: 1 to 63 letters, digits and "
     "underscores"},
};

class ModelMessagesTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelMessagesTest, TheTalkerSaysWhatACharacterSays) {
  const std::string model = std::string("model = ") + GetParam().value + "\n";
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult character =
      ReadSceneText("name = \"forms\"\n[[characters]]\nid = \"a\"\n" + model +
                        "place = [0, 0, 0]\nrelationship = \"R\"\n",
                    *scene, "forms.toml");
  EXPECT_EQ(character.messages,
            std::vector<std::string>{
                Skipped(4, GetParam().column, std::string("character \"a\" ") + GetParam().fault)});
  const SceneReadResult talker = ReadSceneText(kHead + "[talker]\n" + model, *scene, "forms.toml");
  EXPECT_EQ(talker.messages,
            std::vector<std::string>{
                Skipped(8, GetParam().column, std::string("[talker] ") + GetParam().fault)});
}

INSTANTIATE_TEST_SUITE_P(Values, ModelMessagesTest, ::testing::ValuesIn(kModelCases));

}  // namespace
