// How deep a scene file may nest, and that the reader stays within a small stack: the deepest
// file the limits allow of each kind of nesting, and the largest, read on a thread with the stack
// the host's script fiber may have; one level more is refused with the place and what is wrong.
// Before the bound, a key 16,000 parts deep (32 KB of text) used up a 1 MiB stack.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene_file_fixture.h"
#include "small_stack.h"

namespace {

std::string Repeat(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// a.a.a… with `parts` parts.
std::string DottedKey(int parts) { return "a" + Repeat(".a", parts - 1); }

// A sound scene around a case's text, so that a file the parser takes says only what the scene
// lacks. The case's text stands at the top of the file, on line 2, before any header.
std::string InScene(const std::string& text) {
  return "name = \"deep\"\n" + text +
         "[[characters]]\n"
         "id = \"a\"\n"
         "model = \"cs_mrsadler\"\n"
         "place = [0, 0, 0]\n"
         "relationship = \"REL_GANG_DUTCHS\"\n";
}

SceneReadResult ReadOnSmallStack(const std::string& text) {
  SceneReadResult result{};
  auto scene = std::make_unique<SceneFile>();
  EXPECT_TRUE(RunOnSmallStack([&] { result = ReadSceneText(text, *scene, "deep.toml"); }));
  return result;
}

std::string TooDeep(int line, int column, int depth) {
  return "deep.toml line " + std::to_string(line) + ", column " + std::to_string(column) +
         ": the tables and lists here nest " + std::to_string(depth) +
         " deep, deeper than the 32 a scene file may (each part of a [header] counts 2, each "
         "part of a key and each list 1; a scene needs 8 at most); scene skipped";
}

struct DeepCase {
  const char* what;
  std::string text;  // from line 2
  // Refused for its depth with this message, or (empty) taken by the parser: then the only
  // error is the scene's unknown key "a" or "b".
  std::string refusal;
};

class SceneNestingTest : public ::testing::TestWithParam<DeepCase> {};

TEST_P(SceneNestingTest, ReadsOnASmallStackOrRefusesTheDepth) {
  const SceneReadResult result = ReadOnSmallStack(InScene(GetParam().text));
  EXPECT_FALSE(result.accepted);
  ASSERT_FALSE(result.messages.empty());
  if (!GetParam().refusal.empty()) {
    EXPECT_EQ(result.messages, std::vector<std::string>{GetParam().refusal});
    return;
  }
  for (const std::string& message : result.messages) {
    EXPECT_NE(message.find("has an unknown key"), std::string::npos) << message;
    EXPECT_EQ(message.find("deeper than"), std::string::npos) << message;
  }
}

const DeepCase kDeepCases[] = {
    // The deepest each kind of nesting may go, alone and together.
    {"a dotted key of 32 parts", DottedKey(32) + " = 1\n", ""},
    {"a header of 16 parts", "[" + DottedKey(16) + "]\n", ""},
    {"lists of tables nested 16 times, 32 levels",
     [] {
       std::string text;
       for (int parts = 1; parts <= 16; ++parts) text += "[[" + DottedKey(parts) + "]]\n";
       return text;
     }(),
     ""},
    {"15 lists inside one another, toml++'s own bound",
     "a = " + Repeat("[", 15) + "1" + Repeat("]", 15) + "\n", ""},
    {"16 inline tables inside one another",
     "a = " + Repeat("{ a = ", 15) + "{}" + Repeat(" }", 15) + "\n", ""},
    {"inline tables whose dotted keys reach 32",
     DottedKey(8) + " = " + Repeat("{ " + DottedKey(8) + " = ", 3) + "1" + Repeat(" }", 3) + "\n",
     ""},
    {"every kind together, 32 deep",
     "[[b.b.b.b]]\n"
     "c.c.c.c = [[{ d.d.d = [[[{ e.e.e.e = [[{ f.f.f.f.f.f = 1 }]] }]]] }]]\n",
     ""},
    // One more is refused where it goes past, before the parser sees it.
    {"a dotted key of 33 parts: at its 32nd dot", DottedKey(33) + " = 1\n", TooDeep(2, 64, 33)},
    {"a header of 17 parts: at its 16th dot", "[" + DottedKey(17) + "]\n", TooDeep(2, 33, 34)},
    {"a key under a header of 16 parts: at its =", "[" + DottedKey(16) + "]\nb = 1\n",
     TooDeep(3, 3, 33)},
    {"a list one level past a header and key: at its 16th [",
     "[[b.b.b.b.b.b.b.b]]\nc = " + Repeat("[", 16) + Repeat("]", 16) + "\n", TooDeep(3, 20, 33)},
    {"an inline table's key past the bound: at its =",
     DottedKey(16) + " = { " + DottedKey(17) + " = 1 }\n", TooDeep(2, 68, 33)},
    // What crashed the game: 16,000 parts, within the size limit.
    {"a dotted key of 16,000 parts", DottedKey(16000) + " = 1\n", TooDeep(2, 64, 33)},
    {"a header of 16,000 parts", "[" + DottedKey(16000) + "]\n", TooDeep(2, 33, 34)},
};

INSTANTIATE_TEST_SUITE_P(Depths, SceneNestingTest, ::testing::ValuesIn(kDeepCases));

// The largest file the size limit allows, every line as deep as the limits allow: the parser
// builds all of it (each key is new), on the small stack.
TEST(SceneNestingTest, TheLargestDeepestFilesReadOnASmallStack) {
  const std::string lines[] = {
      ".a" + Repeat(".a", 30) + " = 1\n",
      " = " + Repeat("[", 15) + "1" + Repeat("]", 15) + "\n",
  };
  for (const std::string& line : lines) {
    std::string keys;
    const size_t room = kMaxSceneFileBytes - InScene("").size();
    for (int key = 0; keys.size() + line.size() + 8 <= room; ++key)
      keys += "k" + std::to_string(key) + line;
    keys += Repeat("#", static_cast<int>(room - keys.size() - 1)) + "\n";
    const std::string text = InScene(keys);
    ASSERT_EQ(text.size(), kMaxSceneFileBytes);
    const SceneReadResult result = ReadOnSmallStack(text);
    EXPECT_FALSE(result.accepted);
    ASSERT_EQ(result.messages.size(), static_cast<size_t>(kMaxShownSceneErrors + 1));
    EXPECT_EQ(result.messages[0].rfind("deep.toml line 2, column 1: the scene has an unknown key "
                                       "\"k0\"",
                                       0),
              0u)
        << result.messages[0];
  }
}

}  // namespace
