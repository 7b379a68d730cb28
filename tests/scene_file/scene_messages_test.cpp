// What a modder reads when a scene file is wrong: each kind of error with its file, line,
// column, what is wrong and that the scene was skipped, written out by hand. A refused scene
// leaves the caller's scene as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene_file_fixture.h"

namespace {

// The head of a sound scene: one character at a named point. Cases add to it, so their line
// numbers start at 8.
const std::string kHead =
    "name = \"fishing\"\n"                   // 1
    "[points]\n"                             // 2
    "pier = [100.0, 200.0, 30.0]\n"          // 3
    "[[characters]]\n"                       // 4
    "id = \"angler\"\n"                      // 5
    "model = \"cs_mrsadler\"\n"              // 6
    "place = \"pier\"\n"                     // 7
    "relationship = \"REL_GANG_DUTCHS\"\n";  // 8

struct MessageCase {
  // Labels the row for a reader of the table; the test's name is made from the index instead.
  const char* what;
  std::string text;
  std::vector<std::string> messages;
};

// Frames a message about a scene whose name is known. On a TOML syntax error, a file over the size
// limit or a missing name the message ends in "scene skipped" without one, so those cases are
// written out in full.
std::string Skipped(const std::string& where, const std::string& what) {
  return "fishing.toml " + where + ": " + what + "; scene \"fishing\" skipped";
}

class SceneMessagesTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(SceneMessagesTest, SaysWhereAndWhatAndSkipsTheScene) {
  auto scene = std::make_unique<SceneFile>();
  // The path has a folder, yet the messages begin with fishing.toml alone, so the cases also show
  // that the folder is dropped.
  const SceneReadResult result = ReadSceneText(GetParam().text, *scene, "scenes/fishing.toml");
  EXPECT_FALSE(result.accepted);
  // Compares number, order and wording at once: one message too many fails a case just as a wrong
  // one does.
  EXPECT_EQ(result.messages, GetParam().messages);
}

const MessageCase kCases[] = {
    {"a TOML syntax error, in toml++'s words",
     "name = \"fishing\"\nheading = \n",
     {"fishing.toml line 2, column 11: this is not TOML the reader understands: Error while "
      "parsing key-value pair: expected value, saw '\\n'; scene skipped"}},
    {"a letter outside ASCII outside quotes, which toml++ would trip over",
     "name = \"fishing\"\nheading = 90 \xC3\xA9\nlabel = \"Caf\xC3\xA9\"\n",
     {"fishing.toml line 2, column 14: this is not TOML the reader understands: a letter outside "
      "ASCII stands where TOML does not allow it (outside quoted text and comments, or after a "
      "backslash); scene skipped"}},
    {"... and right after a backslash in a multi-line text, where no escape starts",
     "name = \"fishing\"\nlabel = \"\"\"a\\\xC3\xA9\"\"\"\n",
     {"fishing.toml line 2, column 14: this is not TOML the reader understands: a letter outside "
      "ASCII stands where TOML does not allow it (outside quoted text and comments, or after a "
      "backslash); scene skipped"}},
    {"nesting deeper than a scene needs is refused before it uses up the script's stack",
     "name = \"fishing\"\na = " + std::string(17, '[') + std::string(17, ']') + "\n",
     {"fishing.toml line 2, column 21: this is not TOML the reader understands: Error while "
      "parsing value: exceeded maximum nested value depth of 16 (TOML_MAX_NESTED_VALUES); scene "
      "skipped"}},
    {"unknown key, wrong type and a number that is not finite, in the order of the file",
     "name = \"fishing\"\n"
     "[[characters]]\n"
     "id = \"angler\"\n"
     "model = \"cs_mrsadler\"\n"
     "place = [1.0, 2.0, nan]\n"
     "heding = 90.0\n"
     "relationship = 5\n",
     {Skipped("line 5, column 20",
              "character \"angler\" place z is nan, but it must be a finite number"),
      Skipped("line 6, column 1",
              "character \"angler\" has an unknown key \"heding\" (nearest known: heading; known: "
              "id, name, model, place, heading, relationship, on_spawn)"),
      Skipped("line 7, column 16",
              "character \"angler\" relationship is a whole number, but it must be a name the "
              "game knows, in quotes")}},
    {"a point and a character that are not there",
     kHead + "[[characters]]\n"                                      // 9
             "id = \"boat\"\n"                                       // 10
             "model = 0x1\n"                                         // 11
             "place = \"pear\"\n"                                    // 12
             "relationship = \"REL_GANG_DUTCHS\"\n"                  // 13
             "[setup]\n"                                             // 14
             "steps = [{ character = \"ship\", ground = true }]\n",  // 15
     {Skipped("line 12, column 9",
              "character \"boat\" place names the point \"pear\", but [points] has no such point "
              "(nearest known: pier)"),
      Skipped("line 15, column 24",
              "set-up step 1 character names the character \"ship\", but the scene has no such "
              "character")}},
    {"a state that goes nowhere",
     kHead + "[[routines]]\n"            // 9
             "character = \"angler\"\n"  // 10
             "[[routines.states]]\n"     // 11
             "name = \"cast\"\n"         // 12
             "at_once = true\n"          // 13
             "reset_timer = true\n"      // 14
             "next = \"bite\"\n",        // 15
     {Skipped("line 15, column 8",
              "routine \"angler\" state 0 (\"cast\") goes to the state \"bite\", but the routine "
              "has no state of that name")}},
    {"a state that is never reached",
     kHead + "[[routines]]\n"            // 9
             "character = \"angler\"\n"  // 10
             "[[routines.states]]\n"     // 11
             "at_once = true\n"          // 12
             "reset_timer = true\n"      // 13
             "next = \"cast\"\n"         // 14
             "name = \"cast\"\n"         // 15
             "[[routines.states]]\n"     // 16
             "after_ms = 1000\n"         // 17
             "reset_timer = false\n",    // 18
     {Skipped("line 16, column 1",
              "routine \"angler\" state 1 is never reached: following next from state 0 never "
              "comes to it")}},
    {"a state without a condition, or with two, and an action routines may not take",
     kHead + "[[routines]]\n"                                        // 9
             "character = \"angler\"\n"                              // 10
             "[[routines.states]]\n"                                 // 11
             "reset_timer = true\n"                                  // 12
             "[[routines.states]]\n"                                 // 13
             "at_once = true\n"                                      // 14
             "after_ms = 5\n"                                        // 15
             "actions = [{ wait = -1 }, { prompt_name = \"x\" }]\n"  // 16
             "reset_timer = true\n",                                 // 17
     {Skipped("line 11, column 1",
              "routine \"angler\" state 0 has no condition: give at_once, after_ms, arrived_at or "
              "hours"),
      Skipped("line 15, column 12",
              "routine \"angler\" state 1 has two conditions, at_once and after_ms; a state has "
              "one"),
      Skipped("line 16, column 21",
              "routine \"angler\" state 1 action 1 wait (ms) is -1, outside 0 to 600000"),
      Skipped("line 16, column 27",
              "routine \"angler\" state 1 action 2 does nothing: it needs one of walk_to, outfit, "
              "place_at, face, ground, wait, scenario, wander"),
      Skipped("line 16, column 29",
              "routine \"angler\" state 1 action 2 has an unknown key \"prompt_name\" (known: "
              "walk_to, outfit, place_at, face, ground, wait, scenario, wander)")}},
    {"prompts: hold time out of range, a conversation that is not there, variations",
     kHead + "[talker]\n"                       // 9
             "character = \"angler\"\n"         // 10
             "[[prompts]]\n"                    // 11
             "label = \"Fish\"\n"               // 12
             "control = \"INPUT_CONTEXT_Y\"\n"  // 13
             "hold_ms = 50\n"                   // 14
             "conversation = \"fsh\"\n"         // 15
             "[[conversations]]\n"              // 16
             "id = \"fish\"\n"                  // 17
             "lines = [{ target = \"GREET_MED\", variation = 0 }, "
             "{ player = \"GREET_JOHN\", variation = [3, 1] }]\n",  // 18
     {Skipped("line 14, column 11", "prompt 1 hold_ms is 50, outside 100 to 10000"),
      Skipped("line 15, column 16",
              "prompt 1 conversation names the conversation \"fsh\", but the scene has no such "
              "conversation (nearest known: fish)"),
      Skipped("line 18, column 46", "conversation \"fish\" line 1 variation is 0, outside 1 to 99"),
      Skipped("line 18, column 88",
              "conversation \"fish\" line 2 variation [3, 1] runs downwards; write [low, high]")}},
    {"a conversation whose id is wrong, named by a prompt",
     kHead + "[talker]\n"                                              // 9
             "character = \"angler\"\n"                                // 10
             "[[prompts]]\n"                                           // 11
             "label = \"Fish\"\n"                                      // 12
             "control = \"INPUT_CONTEXT_Y\"\n"                         // 13
             "conversation = \"fish\"\n"                               // 14
             "[[conversations]]\n"                                     // 15
             "id = 7\n"                                                // 16
             "lines = [{ target = \"GREET_MED\", variation = 1 }]\n",  // 17
     {Skipped("line 14, column 16",
              "prompt 1 conversation names the conversation \"fish\", but the scene has no such "
              "conversation"),
      Skipped("line 16, column 6",
              "conversation 1 id is a whole number, but it must be a name in quotes")}},
    {"texts: too long, not a control, a control character",
     kHead +
         "[talker]\n"                 // 9
         "model = \"cs mrsadler\"\n"  // 10
         "[[prompts]]\n"              // 11
         "label = \"" +
         std::string(128, 'a') +
         "\"\n"                                                    // 12
         "control = \"CONTEXT_Y\"\n"                               // 13
         "conversation = \"fish\"\n"                               // 14
         "[[prompts]]\n"                                           // 15
         "label = \"Bell\\u0007\"\n"                               // 16
         "control = \"INPUT_CONTEXT_Y\"\n"                         // 17
         "conversation = \"fish\"\n"                               // 18
         "[[conversations]]\n"                                     // 19
         "id = \"fish\"\n"                                         // 20
         "lines = [{ target = \"GREET_MED\", variation = 1 }]\n",  // 21
     {Skipped("line 10, column 9",
              "[talker] model \"cs mrsadler\" is not a name the game could have: 1 to 63 letters, "
              "digits and underscores"),
      Skipped("line 12, column 9", "prompt 1 label is 128 bytes long, but it must have 1 to 127"),
      Skipped("line 13, column 11",
              "prompt 1 control \"CONTEXT_Y\" is not a control name: INPUT_ then capital letters, "
              "digits and underscores, at most 63 bytes"),
      Skipped("line 16, column 9",
              "prompt 2 label \"Bell\\x07\" holds a byte that is not shown text (a control "
              "character or no UTF-8) at byte 5")}},
    {"too many characters",
     [] {
       // A lambda called on the spot, since a table row takes an expression and this text needs a
       // loop.
       std::string text = "name = \"fishing\"\n";
       for (int i = 0; i < 9; ++i)
         text += "[[characters]]\nid = \"c" + std::to_string(i) +
                 "\"\nmodel = 1\nplace = [0, 0, 0]\nrelationship = \"R\"\n";
       return text;
     }(),
     {Skipped("line 42, column 1", "the scene has more than 8 characters, the most it may have")}},
    {"no name and no characters",
     "[points]\n",
     {"fishing.toml line 1, column 1: the scene has no name, which it needs; scene skipped",
      "fishing.toml line 1, column 1: the scene has no characters; it needs at least one "
      "([[characters]]); scene skipped"}},
    {"a file over the size limit is not parsed",
     "name = \"fishing\"\n" + std::string(kMaxSceneFileBytes, '#'),
     {"fishing.toml line 2, column 65520: the file goes on past 65536 bytes, the most a scene "
      "file may have (it has 65553); scene skipped"}},
    {"twenty errors are shown, then how many more",
     [] {
       // This runs while the table is being initialised, so kHead has to be defined above the
       // table: it must already hold its text when it is copied here.
       std::string text = kHead;
       for (int i = 0; i < 25; ++i) text += "x" + std::to_string(i) + " = 1\n";
       // Top-level keys after [[characters]] belong to the character.
       return text;
     }(),
     [] {
       std::vector<std::string> messages;
       for (int i = 0; i < 20; ++i)
         messages.push_back(
             Skipped("line " + std::to_string(9 + i) + ", column 1",
                     "character \"angler\" has an unknown key \"x" + std::to_string(i) +
                         "\" (known: id, name, model, place, heading, relationship, on_spawn)"));
       // The other 25 - 20 = 5 share one closing message without a line or column, which makes 21
       // in all.
       messages.push_back("fishing.toml: 5 more errors not shown; scene \"fishing\" skipped");
       return messages;
     }()},
};

INSTANTIATE_TEST_SUITE_P(Cases, SceneMessagesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names
                           // and wants them unique, so the index serves where the sentence in the
                           // what field could not. A row added in the middle renumbers those after
                           // it.
                           return "Case" + std::to_string(info.index);
                         });

TEST(SceneFileTest, TheHeadAloneIsAccepted) {
  auto scene = std::make_unique<SceneFile>();
  // Shows that kHead is sound by itself, so the messages in the cases above come from the lines
  // they add to it.
  const SceneReadResult result = ReadSceneText(kHead, *scene, "fishing.toml");
  // The list of messages may be empty, so its first entry is read only when there is one. On a
  // refusal the test stops here, as the fields below would say nothing about the file.
  ASSERT_TRUE(result.accepted) << (result.messages.empty() ? "" : result.messages[0]);
  EXPECT_STREQ(scene->scene.name, "fishing");
  EXPECT_STREQ(scene->fileName, "fishing.toml");
  EXPECT_EQ(scene->scene.characterCount, 1);
  // The file gives the place as the name "pier"; the reader has put in the coordinates of that
  // point, and y is the second of 100, 200 and 30. A float holds 200 exactly, so plain equality
  // will do.
  EXPECT_EQ(scene->scene.characters[0].position.y, 200.0f);
}

TEST(SceneFileTest, ARefusedSceneLeavesTheCallersSceneAsItWas) {
  auto scene = std::make_unique<SceneFile>();
  ASSERT_TRUE(ReadSceneText(kHead, *scene, "fishing.toml").accepted);
  // This text has a readable name and id, so a reader that filled the caller's scene as it went
  // would leave "other", "x" and "other.toml" behind. It is refused because the character has no
  // model, place or relationship.
  const SceneReadResult refused =
      ReadSceneText("name = \"other\"\n[[characters]]\nid = \"x\"\n", *scene, "other.toml");
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(refused.messages.size(), 3u);
  // The name, the id and the file name are the ones to check, because the refused file had a
  // different value for each of them.
  EXPECT_STREQ(scene->scene.name, "fishing");
  EXPECT_STREQ(scene->scene.characters[0].id, "angler");
  EXPECT_STREQ(scene->fileName, "fishing.toml");
}

TEST(SceneFileTest, TwoScenesOfOneNameInAnyCaseTheFirstStays) {
  // The scenes lie side by side because AcceptSceneName is given an array to look for earlier
  // names in.
  auto scenes = std::make_unique<SceneFile[]>(2);
  ASSERT_TRUE(ReadSceneText(kHead, scenes[0], "fishing.toml").accepted);
  std::string again = kHead;
  // The first 16 characters are exactly the name line without its line break, so the lines below
  // keep their numbers and only the capital F differs.
  again.replace(0, 16, "name = \"Fishing\"");
  // Reading a file does not compare it with other scenes: the copy is accepted here, and the clash
  // comes out only in AcceptSceneName.
  ASSERT_TRUE(ReadSceneText(again, scenes[1], "copy.toml").accepted);
  SceneMessages messages{};
  // With a count of 0 there is no earlier scene to clash with.
  EXPECT_TRUE(AcceptSceneName(scenes.get(), 0, scenes[0], messages));
  // Now scenes[0] counts as taken, and "Fishing" matches "fishing" because case is ignored. The
  // later scene is the one refused.
  EXPECT_FALSE(AcceptSceneName(scenes.get(), 1, scenes[1], messages));
  // Both calls write to the same messages, so a count of 1 also shows that the accepted scene
  // added none.
  ASSERT_EQ(messages.count, 1);
  // Line and column are those of the name in the later file, whose opening quote follows 7
  // characters. Both files are named, since the scenes' names alone could hardly tell them apart.
  EXPECT_STREQ(messages.lines[0],
               "copy.toml line 1, column 8: the scene's name \"Fishing\" is already taken by the "
               "scene of fishing.toml; scene \"Fishing\" of copy.toml skipped");
}

}  // namespace

namespace {

// The modder's example: its own character, the prompt only on her, a routine whose last state
// goes back to the first by name.
TEST(SceneFileTest, TheExampleSceneReadsAsWritten) {
  auto scene = std::make_unique<SceneFile>();
  // A file that cannot be opened comes back as empty text, which has no name and no characters, so
  // the check below would report it as a refused scene.
  const SceneReadResult result =
      ReadSceneText(ReadRepositoryScene("examples/quiet_reader.toml"), *scene, "quiet_reader.toml");
  ASSERT_TRUE(result.accepted) << (result.messages.empty() ? "" : result.messages[0]);
  EXPECT_STREQ(scene->scene.name, "quiet_reader");
  EXPECT_EQ(scene->scene.characterCount, 1);
  EXPECT_EQ(scene->talk.talker, TalkerKind::OwnCharacter);
  // An index into the scene's characters, so with a single character it has to be 0.
  EXPECT_EQ(scene->talk.talkerCharacter, 0);
  ASSERT_EQ(scene->scene.routineCount, 1);
  const RoutineDefinition& routine = scene->scene.routines[0];
  // Stops the test unless there are five states, as the lines below look at states 3 and 4.
  ASSERT_EQ(routine.stateCount, 5);
  // Once read, next is the index of a state, even where the file gives a name: state 3 leads on to
  // 4, and 4 closes the circle at 0.
  EXPECT_EQ(routine.states[3].next, 4);
  EXPECT_EQ(routine.states[4].next, 0);
  EXPECT_EQ(routine.states[4].when.kind, Condition::Arrived);
  // State 4 has a condition but no actions of its own: it is there for the arrival and the way
  // back to state 0.
  EXPECT_EQ(routine.states[4].actionCount, 0);
  ASSERT_EQ(scene->talk.promptCount, 1);
  EXPECT_STREQ(scene->talk.prompts[0].control, "INPUT_CONTEXT_B");
}

}  // namespace
