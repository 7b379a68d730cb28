// The reader takes what TOML allows and refuses, with the place, what it does not, where the
// text is checked before toml++ sees it: letters outside ASCII in quoted text and comments, a
// file saved with a byte-order mark, and the letter that begins a multi-line string's text after
// a line-ending backslash. The values are as TOML defines them, written out by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene_file_fixture.h"

namespace {

// A sound scene whose one character's name is the case's value, from line 7, column 8.
std::string WithName(const std::string& value) {
  return "name = \"grammar\"\n"
         "[[characters]]\n"
         "id = \"a\"\n"
         "model = \"cs_mrsadler\"\n"
         "place = [0, 0, 0]\n"
         "relationship = \"REL_GANG_DUTCHS\"\n"
         "name = " +
         value + "\n";
}

// Must stand above the case tables: they are built from it at start-up, and objects in one file
// are initialised in the order they are defined.
const std::string kMark = "\xEF\xBB\xBF";  // UTF-8's byte-order mark

// The text is the whole file, not just the value, so that a case can also put bytes before the
// first line.
struct ValidCase {
  const char* what;
  std::string text;
  const char* name;  // the character's name as TOML reads it
};

class ValidTomlTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidTomlTest, IsReadAsTomlDefinesIt) {
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result = ReadSceneText(GetParam().text, *scene, "grammar.toml");
  // Stops here on a refusal, since the character read next is only there in an accepted scene; the
  // first message is shown if there is one.
  ASSERT_TRUE(result.accepted) << (result.messages.empty() ? "" : result.messages[0]);
  EXPECT_STREQ(scene->scene.characters[0].name, GetParam().name);
}

// C++ resolves its escapes first, so \\\n reaches the reader as a backslash and a real line break.
// TOML then drops both and the blanks and line breaks up to the next text, but keeps a blank
// before the backslash: "a \" and an indented é give "a é". The ideographic space's string is
// split before b because b is a hex digit and would join \x80.
const ValidCase kValidCases[] = {
    {"a byte-order mark before the file", kMark + WithName("\"Sadie\""), "Sadie"},
    {"a letter outside ASCII after a line-ending backslash",
     WithName("\"\"\"\\\n\xC2\xA7 Sadie\"\"\""), "\xC2\xA7 Sadie"},
    {"... after blanks, blank lines and an indent", WithName("\"\"\"a \\  \n\n   \xC3\xA9\"\"\""),
     "a \xC3\xA9"},
    {"... after a Windows line break", WithName("\"\"\"\\\r\n\xC3\xA9\"\"\""), "\xC3\xA9"},
    {"... a letter of three bytes", WithName("\"\"\"\\\n\xE2\x82\xAC 5\"\"\""), "\xE2\x82\xAC 5"},
    {"... a letter of four bytes", WithName("\"\"\"\\\n\xF0\x9F\x90\xB4\"\"\""),
     "\xF0\x9F\x90\xB4"},
    {"... an ideographic space, which TOML does not trim there",
     WithName("\"\"\"a\\\n\xE3\x80\x80"
              "b\"\"\""),
     "a\xE3\x80\x80"
     "b"},
    {"... twice in one text", WithName("\"\"\"\\\n\xC3\xA9\\\n\xC3\xA8\"\"\""), "\xC3\xA9\xC3\xA8"},
    {"a literal text keeps its backslash and blanks", WithName("'''a\\  \xC3\xA9'''"),
     "a\\  \xC3\xA9"},
    {"an escaped backslash before a letter outside ASCII", WithName("\"\\\\\xC3\xA9\""),
     "\\\xC3\xA9"},
    {"a multi-line text that starts on its next line", WithName("\"\"\"\n\xC3\xA9\"\"\""),
     "\xC3\xA9"},
    {"letters outside ASCII in a comment after a value", WithName("\"x\" # \xC3\xA9 \\"), "x"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValidTomlTest, ::testing::ValuesIn(kValidCases));

struct InvalidCase {
  const char* what;
  std::string text;
  std::string message;
};

// A suite has one parameter type, so the refused cases, which carry a message instead of a name,
// need their own.
class InvalidTomlTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidTomlTest, IsRefusedWithItsPlace) {
  auto scene = std::make_unique<SceneFile>();
  const SceneReadResult result = ReadSceneText(GetParam().text, *scene, "grammar.toml");
  EXPECT_FALSE(result.accepted);
  // Compares the whole list, so a second message or any change in place or wording fails.
  EXPECT_EQ(result.messages, std::vector<std::string>{GetParam().message});
}

const std::string kBareLetter =
    "this is not TOML the reader understands: a letter outside ASCII stands where TOML does not "
    "allow it (outside quoted text and comments, or after a backslash)";

const InvalidCase kInvalidCases[] = {
    {"no escape starts with a letter outside ASCII", WithName("\"a\\\xC3\xA9\""),
     "grammar.toml line 7, column 11: " + kBareLetter + "; scene skipped"},
    {"a backslash followed by blanks and a letter on the same line is no line ending",
     WithName("\"\"\"a\\ \xC3\xA9\"\"\""),
     "grammar.toml line 7, column 14: this is not TOML the reader understands: Error while "
     "parsing string: line-ending backslashes must be the last non-whitespace character on the "
     "line; scene skipped"},
    {"a byte-order mark anywhere but the start",
     "name = \"grammar\"\n" + kMark + "[[characters]]\n",
     "grammar.toml line 2, column 1: " + kBareLetter + "; scene skipped"},
    {"the byte-order mark is not a column: a place on the first line counts from after it",
     kMark + "name = \n",
     "grammar.toml line 1, column 8: this is not TOML the reader understands: Error while "
     "parsing key-value pair: expected value, saw '\\n'; scene skipped"},
    {"bytes that are not UTF-8 after a line-ending backslash", WithName("\"\"\"\\\n\xC3(\"\"\""),
     "grammar.toml line 8, column 1: this is not TOML the reader understands: the bytes here are "
     "not UTF-8; scene skipped"},
    {"a fault on the line of such a letter is placed in the file's own columns",
     WithName("\"\"\"\\\n\xC3\xA9\"\"\" x"),
     "grammar.toml line 8, column 6: this is not TOML the reader understands: Error while "
     "parsing key-value pair: expected a comment or whitespace, saw 'x'; scene skipped"},
};

// Both suites can use the prefix Cases, because the suite's name is part of each test's full name.
INSTANTIATE_TEST_SUITE_P(Cases, InvalidTomlTest, ::testing::ValuesIn(kInvalidCases));

}  // namespace
