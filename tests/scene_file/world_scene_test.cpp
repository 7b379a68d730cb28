// Scenes that live with the world: when a scene is there ([present]), a routine state by the
// game's clock, texts in the player's language, and the format a file is written in. Values,
// places and messages are written out by hand; weather hashes are the game's own, from
// data/game-names/weather.tsv.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene_file_fixture.h"

namespace {

// One character; a case's own text begins on line 7.
const std::string kHead =
    "name = \"farm\"\n"               // 1
    "[[characters]]\n"                // 2
    "id = \"farmer\"\n"               // 3
    "model = \"cs_mrsadler\"\n"       // 4
    "place = [10.0, 20.0, 30.0]\n"    // 5
    "relationship = \"REL_FARM\"\n";  // 6

// The message is expected with the bare file name, and with the scene's name in its ending. A file
// that names no scene ends differently, so it cannot use this helper.
std::string Skipped(int line, int column, const std::string& what) {
  return "farm.toml line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
         what + "; scene \"farm\" skipped";
}

// A routine of one state whose condition is `condition`, on line 10.
std::string StateWhen(const std::string& condition) {
  return kHead +
         "[[routines]]\n"            // 7
         "character = \"farmer\"\n"  // 8
         "[[routines.states]]\n"     // 9
         + condition +
         "\n"  // 10
         "reset_timer = false\n";
}

// A prompt on the farmer whose label is `label`, on line 12.
std::string PromptLabelled(const std::string& label) {
  return kHead +
         "[[conversations]]\n"                                    // 7
         "id = \"hello\"\n"                                       // 8
         "lines = [{ target = \"GREET_MED\", variation = 1 }]\n"  // 9
         "[talker]\ncharacter = \"farmer\"\n"                     // 10, 11
         "[[prompts]]\n"                                          // 12
         "label = " +
         label +
         "\n"  // 13
         "control = \"INPUT_CONTEXT_A\"\n"
         "conversation = \"hello\"\n";
}

// The lines of one [present] table and what the reader must make of them. A condition that is not
// written is expected as false, an empty list or 0.
struct PresentCase {
  const char* what;
  std::string present;  // the [present] table's lines, from line 8
  // When false, the two hours below are not compared, and the zeros in the cases are fillers.
  bool byHours;
  int fromHour, toHour;
  // In the order the file gives them; their number is checked as well as their values.
  std::vector<Hash> weathers;
  // Needs one entry for each hash in `weathers`, as the test indexes both lists with the same
  // counter.
  std::vector<const char*> weatherNames;  // nullptr: written as a hash
  // Compared exactly, without a tolerance. The values used, 0, 10 and 1000, are exact in a float.
  float within;
};

class PresentTest : public ::testing::TestWithParam<PresentCase> {};

// Puts the case's lines under a [present] header after the sound scene, so that nothing but the
// presence differs between cases.
TEST_P(PresentTest, ReadsEachConditionAsWritten) {
  const PresentCase& c = GetParam();
  auto file = std::make_unique<SceneFile>();
  const SceneReadResult result =
      ReadSceneText(kHead + "[present]\n" + c.present, *file, "farm.toml");
  // The message is evaluated only when the check fails, so an accepted file with no messages is
  // never indexed.
  ASSERT_TRUE(result.accepted) << result.messages[0];
  const PresenceDefinition& present = file->scene.present;
  EXPECT_TRUE(present.given);
  EXPECT_EQ(present.byHours, c.byHours);
  if (c.byHours) {
    EXPECT_EQ(present.fromHour, c.fromHour);
    EXPECT_EQ(present.toHour, c.toHour);
  }
  // Stops the test if the counts differ, before the loop reads entries that the file did not fill.
  // The cast keeps both sides signed.
  ASSERT_EQ(present.weatherCount, static_cast<int32_t>(c.weathers.size()));
  for (size_t i = 0; i < c.weathers.size(); ++i) {
    EXPECT_EQ(present.weathers[i], c.weathers[i]) << i;
    // A weather given by name keeps that name as it was written, "drizzle" in lower case, beside
    // its hash. One given as a hash must have a null name. The names are compared by their
    // characters, since the two pointers differ.
    if (c.weatherNames[i])
      EXPECT_STREQ(present.weatherNames[i], c.weatherNames[i]);
    else
      EXPECT_EQ(present.weatherNames[i], nullptr);
  }
  EXPECT_EQ(present.within, c.within);
}

// The cases sit on the edges of what is allowed: 0 to begin and 24 to end, 10 and 1000 for the
// distance. The refused cases further down take the values just past them. Hours that begin later
// than they end, as in [21, 5], run over midnight and are not an error. The tests are named by
// index, because GoogleTest takes only letters, digits and underscores in a name and the
// descriptions have spaces.
INSTANTIATE_TEST_SUITE_P(
    Conditions, PresentTest,
    ::testing::Values(
        PresentCase{"a night that crosses midnight", "hours = [21, 5]\n", true, 21, 5, {}, {}, 0},
        PresentCase{"the whole day, to the 24th hour", "hours = [0, 24]\n", true, 0, 24, {}, {}, 0},
        PresentCase{"weather by name in any case, and by hash",
                    "weather = [\"CLOUDS\", \"drizzle\", 0x27EA2814]\n",
                    false,
                    0,
                    0,
                    {0x30FDAF5C, 0x995C7F44, 0x27EA2814},
                    {"CLOUDS", "drizzle", nullptr},
                    0},
        PresentCase{
            "the nearest and farthest distances", "within = 10\n", false, 0, 0, {}, {}, 10.0f},
        PresentCase{"all three",
                    "hours = [6, 18]\nweather = [\"CLOUDS\"]\nwithin = 1000.0\n",
                    true,
                    6,
                    18,
                    {0x30FDAF5C},
                    {"CLOUDS"},
                    1000.0f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A plain test beside the cases with parameters, which run under the prefix Conditions and so form
// another suite. It holds the other side of `given`: false when the file has no [present] table at
// all.
TEST(PresentTest, AFileWithoutPresentIsAlwaysThereAndAStateActsByTheClock) {
  auto file = std::make_unique<SceneFile>();
  // The same form of window as in [present], here as the condition of a routine's state, again
  // over midnight.
  const SceneReadResult result = ReadSceneText(StateWhen("hours = [22, 6]"), *file, "farm.toml");
  ASSERT_TRUE(result.accepted) << result.messages[0];
  EXPECT_FALSE(file->scene.present.given);
  // No text in this file is a table of languages, so the mark must stay off.
  EXPECT_FALSE(file->hasLanguageTables);
  const StateCondition& when = file->scene.routines[0].states[0].when;
  EXPECT_EQ(when.kind, Condition::Hours);
  EXPECT_EQ(when.fromHour, 22);
  EXPECT_EQ(when.toHour, 6);
}

// A whole file that must be refused, and what must be said of it.
struct RefusedCase {
  const char* what;
  std::string text;
  // The full list in order. A second message that follows from the first mistake would fail the
  // case.
  std::vector<std::string> messages;
};

// Shared by the three groups of cases below, Refused, Languages and Format. Each needs a prefix of
// its own, as the prefix is what tells their tests apart.
class WorldSceneMessagesTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(WorldSceneMessagesTest, SaysWhereAndWhat) {
  auto file = std::make_unique<SceneFile>();
  // The path has a folder, while the expected messages begin with "farm.toml" alone, so each case
  // also holds that the folder is left out.
  const SceneReadResult result = ReadSceneText(GetParam().text, *file, "scenes/farm.toml");
  EXPECT_FALSE(result.accepted);
  EXPECT_EQ(result.messages, GetParam().messages);
}

const std::string kPresent = kHead + "[present]\n";  // its keys from line 8

// A message points at the value at fault, not at its line's start. In hours = [24, 25] the numbers
// stand at columns 10 and 14, and both are reported in one reading. In the weather list the items
// begin at column 12, three apart, so the ninth is at 12 + 8 * 3 = 36. An unknown key is placed at
// the key itself, column 1. The range is checked before the empty window: [24, 24] is told as a
// start outside 0 to 23 and nothing more, while [7, 7] is within range and is told as empty.
INSTANTIATE_TEST_SUITE_P(
    Refused, WorldSceneMessagesTest,
    ::testing::Values(
        RefusedCase{"hours out of range at either end",
                    kPresent + "hours = [24, 25]\n",
                    {Skipped(8, 10, "[present] hours from is 24, outside 0 to 23"),
                     Skipped(8, 14, "[present] hours to is 25, outside 1 to 24")}},
        RefusedCase{"an hour that ends before the day's first",
                    kPresent + "hours = [-1, 0]\n",
                    {Skipped(8, 10, "[present] hours from is -1, outside 0 to 23"),
                     Skipped(8, 14, "[present] hours to is 0, outside 1 to 24")}},
        RefusedCase{"an empty window",
                    kPresent + "hours = [7, 7]\n",
                    {Skipped(8, 9,
                             "[present] hours [7, 7] is an empty window: it ends at the hour it "
                             "begins (the whole day is [0, 24])")}},
        RefusedCase{"hours that are not two numbers",
                    kPresent + "hours = [7]\n",
                    {Skipped(8, 9,
                             "[present] hours is a list of other than two numbers, but it must be "
                             "[from, to]: two whole hours of the game's clock")}},
        RefusedCase{"hours with a fraction",
                    kPresent + "hours = [7.5, 9]\n",
                    {Skipped(8, 10,
                             "[present] hours from is a number with a fraction, but it must be a "
                             "whole number from 0 to 23")}},
        RefusedCase{"an empty weather list",
                    kPresent + "weather = []\n",
                    {Skipped(8, 11,
                             "[present] weather is an empty list: name at least one of the weather "
                             "types, or leave weather out")}},
        RefusedCase{"nine weather types",
                    kPresent + "weather = [1, 2, 3, 4, 5, 6, 7, 8, 9]\n",
                    {Skipped(8, 36,
                             "[present] weather has more than 8 weather types, the most it may "
                             "have")}},
        RefusedCase{"a weather that is no name",
                    kPresent + "weather = [\"LIGHT RAIN\"]\n",
                    {Skipped(8, 12,
                             "[present] weather item 1 \"LIGHT RAIN\" is not a name the game could "
                             "have: 1 to 63 letters, digits and underscores")}},
        RefusedCase{"within too near and too far",
                    kPresent + "within = 9.5\n[[objects]]\nmodel = 1\nplace = [0, 0, 0]\n",
                    {Skipped(8, 10, "[present] within is 9.5, outside 10 to 1000")}},
        RefusedCase{"within beyond a kilometre",
                    kPresent + "within = 1001\n",
                    {Skipped(8, 10, "[present] within is 1001, outside 10 to 1000")}},
        RefusedCase{"an unknown key, with the nearest known",
                    kPresent + "hour = [1, 2]\n",
                    {Skipped(8, 1,
                             "[present] has an unknown key \"hour\" (nearest known: hours; known: "
                             "hours, weather, within)")}},
        RefusedCase{"present that is not a table",
                    "present = true\n" + kHead,
                    {Skipped(1, 11, "the scene present is true or false, but it must be a table")}},
        RefusedCase{
            "a state's hours out of range",
            StateWhen("hours = [0, 30]"),
            {Skipped(10, 13, "routine \"farmer\" state 0 hours to is 30, outside 1 to 24")}},
        RefusedCase{
            "a state's empty window",
            StateWhen("hours = [24, 24]"),
            {Skipped(10, 10, "routine \"farmer\" state 0 hours from is 24, outside 0 to 23")}},
        RefusedCase{"a state's window that is empty",
                    StateWhen("hours = [5, 5]"),
                    {Skipped(10, 9,
                             "routine \"farmer\" state 0 hours [5, 5] is an empty window: it ends "
                             "at the hour it begins (the whole day is [0, 24])")}},
        RefusedCase{"a state with hours and another condition",
                    StateWhen("at_once = true\nhours = [1, 2]"),
                    {Skipped(11, 9,
                             "routine \"farmer\" state 0 has two conditions, at_once and hours; a "
                             "state has one")}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Every text of a table of languages is checked, whichever one is kept.
INSTANTIATE_TEST_SUITE_P(
    Languages, WorldSceneMessagesTest,
    ::testing::Values(
        RefusedCase{"an unknown code, with the nearest known",
                    PromptLabelled("{ en = \"Chat\", fe = \"Causer\" }"),
                    {Skipped(13, 24,
                             "prompt 1 label has an unknown language code \"fe\" (nearest known: "
                             "fr; known: en, fr, de, it, es, pt, pl, ru, ko, zh-tw, ja, es-mx, "
                             "zh-cn)")}},
        RefusedCase{"a code near none",
                    PromptLabelled("{ klingon = \"Chat\" }"),
                    {Skipped(13, 11,
                             "prompt 1 label has an unknown language code \"klingon\" (known: en, "
                             "fr, de, it, es, pt, pl, ru, ko, zh-tw, ja, es-mx, zh-cn)")}},
        RefusedCase{"a code in capitals",
                    PromptLabelled("{ en = \"Chat\", \"zh-TW\" = \"Chat\" }"),
                    {Skipped(13, 24,
                             "prompt 1 label has an unknown language code \"zh-TW\" (nearest "
                             "known: zh-tw; known: en, fr, de, it, es, pt, pl, ru, ko, zh-tw, ja, "
                             "es-mx, zh-cn)")}},
        RefusedCase{"an empty table",
                    PromptLabelled("{}"),
                    {Skipped(13, 9,
                             "prompt 1 label is an empty table of languages: give its text in one "
                             "language at least, such as { en = \"...\" }")}},
        RefusedCase{
            "a text too long in one language",
            PromptLabelled("{ en = \"Chat\", de = \"" + std::string(128, 'a') + "\" }"),
            {Skipped(13, 29, "prompt 1 label de is 128 bytes long, but it must have 1 to 127")}},
        RefusedCase{"a control character in one language",
                    PromptLabelled("{ fr = \"Cau\\u0007ser\", en = \"Chat\" }"),
                    {Skipped(13, 16,
                             "prompt 1 label fr \"Cau\\x07ser\" holds a byte that is not shown "
                             "text (a control character or no UTF-8) at byte 4")}},
        RefusedCase{
            "a text in one language that is a number",
            PromptLabelled("{ en = 5 }"),
            {Skipped(13, 16,
                     "prompt 1 label en is a whole number, but it must be text in quotes")}},
        RefusedCase{
            "a label that is neither text nor a table",
            PromptLabelled("5"),
            {Skipped(13, 9,
                     "prompt 1 label is a whole number, but it must be text in quotes or a "
                     "table of it by language, such as { en = \"Chat\", fr = \"Causer\" }")}},
        RefusedCase{"a spawn step's prompt name with an unknown code",
                    kHead + "on_spawn = [{ prompt_name = { eng = \"Farmer\" } }]\n",
                    {Skipped(7, 31,
                             "character \"farmer\" on_spawn action 1 prompt_name has an unknown "
                             "language code \"eng\" (nearest known: en; known: en, fr, de, it, es, "
                             "pt, pl, ru, ko, zh-tw, ja, es-mx, zh-cn)")}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A newer format is refused for that alone: its keys may be ones this reader never knew.
INSTANTIATE_TEST_SUITE_P(
    Format, WorldSceneMessagesTest,
    ::testing::Values(
        RefusedCase{"a newer format, with keys this reader does not know",
                    "format = 2\n" + kHead + "season = \"winter\"\n",
                    {Skipped(1, 10,
                             "the file is written in scene format 2, which needs a newer plugin: "
                             "this one reads format 1")}},
        RefusedCase{"format 0",
                    "format = 0\n" + kHead,
                    {Skipped(1, 10, "the scene format is 0, outside 1 to 1")}},
        RefusedCase{"a format in quotes",
                    "format = \"1\"\n" + kHead,
                    {Skipped(1, 10,
                             "the scene format is a string, but it must be a whole number from 1 "
                             "to 1")}},
        RefusedCase{"a format with a fraction",
                    "format = 1.5\n" + kHead,
                    {Skipped(1, 10,
                             "the scene format is a number with a fraction, but it must be a "
                             "whole number from 1 to 1")}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The format line may be left out, as in the other files here, or say 1. Both are accepted.
TEST(SceneFormatTest, FormatOneReads) {
  auto file = std::make_unique<SceneFile>();
  const SceneReadResult result = ReadSceneText("format = 1\n" + kHead, *file, "farm.toml");
  EXPECT_TRUE(result.accepted) << result.messages[0];
}

// The file has neither a name nor characters, yet the format is the one thing reported. The
// message is written out because its ending has no scene name to show. When a newer file does give
// a name, as the case with format 2 above does, that name is still in the message.
TEST(SceneFormatTest, ANewerFormatWithoutANameSaysTheSceneWasSkipped) {
  auto file = std::make_unique<SceneFile>();
  const SceneReadResult result = ReadSceneText("format = 3\n", *file, "farm.toml");
  EXPECT_FALSE(result.accepted);
  EXPECT_EQ(result.messages,
            std::vector<std::string>{"farm.toml line 1, column 10: the file is written in scene "
                                     "format 3, which needs a newer plugin: this one reads format "
                                     "1; scene skipped"});
}

// One label, the language the game is in, and the text that must be kept.
struct LanguageCase {
  const char* what;
  // Raw TOML, put into the file as it is: a plain text carries its own quotes, and a table its
  // braces.
  const char* label;
  int32_t language;
  // The text without its TOML quotes, as it is held after reading.
  const char* shown;
};

class LanguagePickTest : public ::testing::TestWithParam<LanguageCase> {};

// For { ru, de } and language 12 there is no zh-cn and no en, so the text kept is ru's, which is
// written first, although de comes first by name. For { fr, en } and language 10 there is no ja,
// so en is kept, although fr is written first.
TEST_P(LanguagePickTest, KeepsTheTextOfTheLanguageThenEnglishThenTheFirstWritten) {
  const LanguageCase& c = GetParam();
  auto file = std::make_unique<SceneFile>();
  // The same label goes in twice, as a prompt's label and as the prompt name of a setup step, so
  // that one rule is checked in both places a text can be kept.
  const std::string text = PromptLabelled(c.label) +
                           "[setup]\nsteps = [{ character = \"farmer\", prompt_name = " + c.label +
                           " }]\n";
  // The last argument is the language to keep. The choice is made while reading, and the file
  // holds one text for each label afterwards.
  const SceneReadResult result = ReadSceneText(text, *file, "farm.toml", c.language);
  ASSERT_TRUE(result.accepted) << result.messages[0];
  // A case whose label opens with a brace is a table of languages, and one that opens with a quote
  // is plain text. The mark is on for tables even when the text asked for was missing and another
  // was kept.
  EXPECT_EQ(file->hasLanguageTables, c.label[0] == '{');
  EXPECT_STREQ(file->talk.prompts[0].label, c.shown);
  // The setup step keeps its prompt name in `text`.
  EXPECT_STREQ(file->scene.setup[0].text, c.shown);
}

// Language numbers are the game's: 1 French, 2 German, 7 Russian, 10 Japanese, 11 Mexican
// Spanish, 12 Simplified Chinese.
INSTANTIATE_TEST_SUITE_P(
    Picks, LanguagePickTest,
    ::testing::Values(
        LanguageCase{"the language asked for",
                     "{ en = \"Chat\", fr = \"Causer\", de = \"Plaudern\" }", 1, "Causer"},
        LanguageCase{"another, written last",
                     "{ en = \"Chat\", fr = \"Causer\", de = \"Plaudern\" }", 2, "Plaudern"},
        LanguageCase{"a code with a hyphen", "{ \"es-mx\" = \"Platicar\", es = \"Charlar\" }", 11,
                     "Platicar"},
        LanguageCase{"English when the language is missing", "{ fr = \"Causer\", en = \"Chat\" }",
                     10, "Chat"},
        LanguageCase{"English by default", "{ fr = \"Causer\", en = \"Chat\" }", kEnglish, "Chat"},
        LanguageCase{"the first written without English, not the first by name",
                     "{ ru = \"Boltat'\", de = \"Plaudern\" }", 12, "Boltat'"},
        LanguageCase{"a plain text in every language", "\"Chat\"", 7, "Chat"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
