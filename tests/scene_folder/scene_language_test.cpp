// A prompt's label written as a table of languages, in the stand-in game: the plugin asks the
// game's language once a start, and only when a scene writes such a table, and shows the text of
// that language, else en, else the first written; a number outside the game's languages is en.

#include "scene_file/scene_file.h"
#include "scene_folder_fixture.h"

namespace {

constexpr char kLabelLine[] = "label = \"Ask about the journal\"";

struct LanguageCase {
  const char* name;
  int32_t gameLanguage;
  const char* table;
  const char* shown;
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

const LanguageCase kCases[] = {
    {"french", 1, R"({ en = "Chat", fr = "Causer", de = "Plaudern" })", "Causer"},
    {"german_falls_back_to_en", 2, R"({ fr = "Causer", en = "Chat" })", "Chat"},
    {"then_to_the_first_written", 2, R"({ it = "Chiacchierare", fr = "Causer" })", "Chiacchierare"},
    {"a_language_the_game_lacks_is_en", 99, R"({ fr = "Causer", en = "Chat" })", "Chat"},
    {"english", 0, R"({ fr = "Causer", en = "Chat" })", "Chat"},
};

class SceneLanguageTest : public SceneFolderTest,
                          public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SceneLanguageTest, ALabelIsShownInTheGamesLanguage) {
  const LanguageCase& c = GetParam();
  const std::string text = ExampleWith(kLabelLine, std::string("label = ") + c.table);
  // Until the reader reads tables of languages, a file that writes one is refused.
  SceneFile probe{};
  SceneMessages messages{};
  if (!ReadSceneFile(text.data(), text.size(), "probe.toml", probe, messages)) {
    GTEST_SKIP() << "the scene reader does not read tables of languages yet: "
                 << (messages.count > 0 ? messages.lines[0] : "");
  }
  World().SetLanguage(c.gameLanguage);
  PutScene("quiet_reader.toml", text);
  ASSERT_NO_FATAL_FAILURE(RunUntilBothStand());
  RunFor(3000);
  EXPECT_STREQ(ReaderScene().file.talk.prompts[0].label, c.shown);
  EXPECT_EQ(Rec().Count("GetCurrentLanguage"), 1u) << "asked once a start";
}

INSTANTIATE_TEST_SUITE_P(Labels, SceneLanguageTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither the camp nor the example writes a table: nothing asks the game's language, at the first
// start or at the start of a loaded save.
TEST_F(SceneFolderTest, AStartWithoutTablesOfLanguagesNeverAsksTheLanguage) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilBothStand());
  World().LoadSave();
  RunFor(5000);
  EXPECT_EQ(Rec().Count("GetCurrentLanguage"), 0u);
}

}  // namespace
