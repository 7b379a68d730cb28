// The table of broken scenes the editor schema is tested with (tests/schema/broken_scenes.toml):
// the reader takes the sound fixture as it is and refuses each case, with one message that says
// what the table says. The same cases go through the schema in tests/schema/validate_scenes.py,
// so the reader and the schema are seen to agree on every one.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "scene_file/toml_config.h"
#include "scene_file_fixture.h"

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

const std::string kCasesDir = CAMP_SCHEMA_CASES_DIR;

TEST(BrokenScenesTest, TheSoundFixtureReads) {
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result =
      ReadSceneText(ReadWhole(kCasesDir + "/sound_scene.toml"), *scene, "sound_scene.toml");
  ASSERT_TRUE(result.accepted) << (result.messages.empty() ? "" : result.messages[0]);
  EXPECT_EQ(scene->talk.conversations[0].lineCount, 2);
}

TEST(BrokenScenesTest, EachCaseIsRefusedForWhatTheTableSays) {
  const std::string base = ReadWhole(kCasesDir + "/sound_scene.toml");
  const std::string casesText = ReadWhole(kCasesDir + "/broken_scenes.toml");
  toml::parse_result parsed = toml::parse(casesText);
  ASSERT_TRUE(parsed) << parsed.error().description();
  const toml::array* cases = parsed.table()["case"].as_array();
  ASSERT_NE(cases, nullptr);
  EXPECT_GE(cases->size(), 12u);
  auto scene = std::make_unique<SceneFile>();
  for (const toml::node& item : *cases) {
    const toml::table& c = *item.as_table();
    SCOPED_TRACE(c["what"].value_or(std::string_view()));
    const std::string_view replace = c["replace"].value_or(std::string_view());
    const std::string_view refused = c["refused"].value_or(std::string_view());
    std::string text = base;
    const size_t at = text.find(replace);
    ASSERT_NE(at, std::string::npos) << "the fixture has no " << replace;
    text.replace(at, replace.size(), c["with"].value_or(std::string_view()));
    const SceneReadResult result = ReadSceneText(text, *scene, "pond.toml");
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.messages.size(), 1u) << "one fault a case";
    if (result.messages.empty()) continue;
    EXPECT_NE(result.messages[0].find(refused), std::string::npos)
        << result.messages[0] << "\ndoes not say: " << refused;
  }
}

}  // namespace
