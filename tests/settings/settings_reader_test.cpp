// The settings reader over texts: every kind of bad input gives exactly its one message (the
// line, the key, the value as written and the value used instead) and every good line of the
// same file still applies; the forms a well-formed file may take (comments, case, spacing,
// line ends, byte-order marks, UTF-16) read as the same settings. The expected messages and
// values are written out here by hand.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "settings/settings_keys.h"
#include "settings/settings_values.h"
#include "settings_support.h"

namespace {

using settings_test::Describe;
using settings_test::ExpectedDefaults;
using settings_test::Parse;

// One expected change, in the three parts SetByName takes. The value is the one stored, which need
// not be spelled as in the file.
struct Value {
  std::string section, key, value;
};

// The text is a std::string because some cases hold NUL bytes, which a plain C string could not
// carry past the first one.
struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<std::string> messages;  // exactly these, in order
  std::vector<Value> changed;         // the settings differ from the defaults in exactly these
};

// Most cases carry this good line after the fault, which must still apply.
const std::string kGoodLine = "[Prompts]\nChat = INPUT_JUMP\n";
const Value kGoodValue{"Prompts", "Chat", "INPUT_JUMP"};

// One byte over the limit of 127 for a label. These strings must be defined above kBadInput: they
// are initialised in order of definition when the program starts, and the table copies them.
const std::string kLongLabel(128, 'x');
const std::string kLongLine(5000, 'z');

// Messages quote at most 48 bytes of a value, then "..." and the full size: INPUT_ and 42 letters
// make the 48 shown of the 64-byte control. A key is cut the same way, without a size. Bytes such
// as control characters or broken UTF-8 appear as \x and two digits. The texts with NUL give their
// length explicitly, since the constructor would otherwise stop at the first NUL. FF FE counts as
// a byte-order mark at the start of a file only, so in the middle it is an ordinary bad line.
const ReaderCase kBadInput[] = {
    {"unknown section, its keys skipped unreported",
     "[Sound]\nVolume = 3\nHoldMs = 900\n" + kGoodLine,
     {"CampScene.ini line 1: \"[Sound]\" is not a section of this file; ignoring it and its keys"},
     {kGoodValue}},
    {"unknown key",
     "[Prompts]\nVolume = 3\nChat = INPUT_JUMP\n",
     {"CampScene.ini line 2: [Prompts] Volume = \"3\" is not a setting; ignoring it"},
     {kGoodValue}},
    {"key of another section",
     "[Camp]\nHoldMs = 900\n" + kGoodLine,
     {"CampScene.ini line 2: [Camp] HoldMs = \"900\" is not a setting; ignoring it"},
     {kGoodValue}},
    {"a line that is not key = value",
     "[Prompts]\nhold longer please\nChat = INPUT_JUMP\n",
     {"CampScene.ini line 2: \"hold longer please\" is not a [section], a key = value or a "
      "comment; ignoring it"},
     {kGoodValue}},
    {"a value without a key",
     "[Prompts]\n= 900\nChat = INPUT_JUMP\n",
     {"CampScene.ini line 2: \"= 900\" is not a [section], a key = value or a comment; ignoring "
      "it"},
     {kGoodValue}},
    {"a key before any section",
     "HoldMs = 900\n" + kGoodLine,
     {"CampScene.ini line 1: HoldMs = \"900\" stands before any [section]; ignoring it"},
     {kGoodValue}},
    {"section without its closing bracket still counts",
     "[Prompts\nHoldMs = 900\n",
     {"CampScene.ini line 1: \"[Prompts\" is not a well-formed [section]; reading it as "
      "[Prompts]"},
     {{"Prompts", "HoldMs", "900"}}},
    {"text after a section still counts",
     "[Prompts] and more\nHoldMs = 900\n",
     {"CampScene.ini line 1: \"[Prompts] and more\" is not a well-formed [section]; reading it "
      "as [Prompts]"},
     {{"Prompts", "HoldMs", "900"}}},
    {"number that is a word",
     kGoodLine + "HoldMs = fast\n",
     {"CampScene.ini line 3: [Prompts] HoldMs = \"fast\" is not a whole number from 100 to "
      "10000; using 700"},
     {kGoodValue}},
    {"number with a unit",
     kGoodLine + "HoldMs = 900ms\n",
     {"CampScene.ini line 3: [Prompts] HoldMs = \"900ms\" is not a whole number from 100 to "
      "10000; using 700"},
     {kGoodValue}},
    {"number below its range",
     kGoodLine + "HoldMs = 99\n",
     {"CampScene.ini line 3: [Prompts] HoldMs = \"99\" is not a whole number from 100 to 10000; "
      "using 700"},
     {kGoodValue}},
    {"number above its range",
     kGoodLine + "HoldMs = 10001\n",
     {"CampScene.ini line 3: [Prompts] HoldMs = \"10001\" is not a whole number from 100 to "
      "10000; using 700"},
     {kGoodValue}},
    {"negative number",
     kGoodLine + "HoldMs = -700\n",
     {"CampScene.ini line 3: [Prompts] HoldMs = \"-700\" is not a whole number from 100 to "
      "10000; using 700"},
     {kGoodValue}},
    {"number far beyond 32 bits",
     kGoodLine + "HoldMs = 99999999999999999999999\n",
     {"CampScene.ini line 3: [Prompts] HoldMs = \"99999999999999999999999\" is not a whole "
      "number from 100 to 10000; using 700"},
     {kGoodValue}},
    {"empty number",
     kGoodLine + "HoldMs =\n",
     {"CampScene.ini line 3: [Prompts] HoldMs = \"\" is not a whole number from 100 to 10000; "
      "using 700"},
     {kGoodValue}},
    {"switch that is neither",
     "[Camp]\nEnabled = maybe\n" + kGoodLine,
     {"CampScene.ini line 2: [Camp] Enabled = \"maybe\" is not true or false; using true"},
     {kGoodValue}},
    {"control in lower case",
     "[Prompts]\nChat = input_jump\nFlirt = INPUT_JUMP\n",
     {"CampScene.ini line 2: [Prompts] Chat = \"input_jump\" is not a control name (INPUT_ then "
      "capital letters, digits or underscores, at most 63 characters); using INPUT_CONTEXT_A"},
     {{"Prompts", "Flirt", "INPUT_JUMP"}}},
    {"control without its prefix",
     kGoodLine + "Seduce = JUMP\n",
     {"CampScene.ini line 3: [Prompts] Seduce = \"JUMP\" is not a control name (INPUT_ then "
      "capital letters, digits or underscores, at most 63 characters); using "
      "INPUT_FRONTEND_RIGHT_AXIS_Y"},
     {kGoodValue}},
    {"control that is only the prefix",
     kGoodLine + "Greet = INPUT_\n",
     {"CampScene.ini line 3: [Prompts] Greet = \"INPUT_\" is not a control name (INPUT_ then "
      "capital letters, digits or underscores, at most 63 characters); using "
      "INPUT_INTERACT_HORSE_FEED"},
     {kGoodValue}},
    {"control of 64 characters",
     kGoodLine + "Goodbye = INPUT_" + std::string(58, 'A') + "\n",
     {"CampScene.ini line 3: [Prompts] Goodbye = \"INPUT_" + std::string(42, 'A') +
      "...\" (64 bytes) is not a control name (INPUT_ then capital letters, digits or "
      "underscores, at most 63 characters); using INPUT_SADDLE_TRANSFER"},
     {kGoodValue}},
    {"empty label",
     kGoodLine + "ChatLabel =\n",
     {"CampScene.ini line 3: [Prompts] ChatLabel = \"\" is not a label (1 to 127 bytes of UTF-8 "
      "text without control characters); using \"Chat\""},
     {kGoodValue}},
    {"label of 128 bytes",
     kGoodLine + "SeduceLabel = " + kLongLabel + "\n",
     {"CampScene.ini line 3: [Prompts] SeduceLabel = \"" + std::string(48, 'x') +
      "...\" (128 bytes) is not a label (1 to 127 bytes of UTF-8 text without control "
      "characters); using \"Seduce\""},
     {kGoodValue}},
    {"label with a control character",
     kGoodLine + "FlirtLabel = Fl\tirt\n",
     {"CampScene.ini line 3: [Prompts] FlirtLabel = \"Fl\\x09irt\" is not a label (1 to 127 bytes "
      "of UTF-8 text without control characters); using \"Flirt\""},
     {kGoodValue}},
    {"label that is not UTF-8 (a Latin-1 e acute)",
     kGoodLine + "GreetLabel = Salut\xE9\n",
     {"CampScene.ini line 3: [Prompts] GreetLabel = \"Salut\\xE9\" is not a label (1 to 127 "
      "bytes of UTF-8 text without control characters); using \"Greet\""},
     {kGoodValue}},
    {"label with an overlong UTF-8 form",
     kGoodLine + "GreetLabel = \xC0\xAF\n",
     {"CampScene.ini line 3: [Prompts] GreetLabel = \"\\xC0\\xAF\" is not a label (1 to 127 "
      "bytes of UTF-8 text without control characters); using \"Greet\""},
     {kGoodValue}},
    {"repeated key: the first line counts",
     "[Prompts]\nHoldMs = 900\nHoldMs = 1200\n",
     {"CampScene.ini line 3: [Prompts] HoldMs = \"1200\" repeats line 2, which counts; using 900"},
     {{"Prompts", "HoldMs", "900"}}},
    {"repeated key in another case and section header",
     "[Prompts]\nHoldMs = 900\n[PROMPTS]\nholdms = 1200\n",
     {"CampScene.ini line 4: [Prompts] HoldMs = \"1200\" repeats line 2, which counts; using 900"},
     {{"Prompts", "HoldMs", "900"}}},
    {"repeated key after a refused first value",
     "[Prompts]\nHoldMs = fast\nHoldMs = 1200\n",
     {"CampScene.ini line 2: [Prompts] HoldMs = \"fast\" is not a whole number from 100 to 10000; "
      "using 700",
      "CampScene.ini line 3: [Prompts] HoldMs = \"1200\" repeats line 2, which counts; using 700"},
     {}},
    {"binary junk with NUL bytes",
     std::string("\x01\x02\x00junk\x7F\n", 9) + kGoodLine,
     {"CampScene.ini line 1: \"\\x01\\x02\\x00junk\\x7F\" is not a [section], a key = value or a "
      "comment; ignoring it"},
     {kGoodValue}},
    {"NUL inside a value",
     kGoodLine + std::string("HoldMs = 9\x00"
                             "00\n",
                             13),
     {"CampScene.ini line 3: [Prompts] HoldMs = \"9\\x0000\" is not a whole number from 100 to "
      "10000; using 700"},
     {kGoodValue}},
    {"bytes that are not UTF-8",
     kGoodLine + "\xFF\xFE\xFD\n",
     {"CampScene.ini line 3: \"\\xFF\\xFE\\xFD\" is not a [section], a key = value or a comment; "
      "ignoring it"},
     {kGoodValue}},
    {"overlong line",
     kGoodLine + kLongLine + "\n",
     {"CampScene.ini line 3: \"" + std::string(48, 'z') +
      "...\" (5000 bytes) is not a [section], a key = value or a comment; ignoring it"},
     {kGoodValue}},
    {"overlong unknown key",
     kGoodLine + kLongLine + " = 1\n",
     {"CampScene.ini line 3: [Prompts] " + std::string(48, 'z') +
      "... = \"1\" is not a setting; ignoring it"},
     {kGoodValue}},
};

// Empty, as it needs no setup: it just ties the parameter type to the TEST_P and the instantiation
// below.
class BadInput : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(BadInput, GivesItsOneMessageAndKeepsTheGoodLines) {
  const ReaderCase& c = GetParam();
  const auto result = Parse(c.text);
  // The whole list is compared, so an extra message, a missing one or a different order fails.
  EXPECT_EQ(result.messages, c.messages);
  EXPECT_EQ(result.summary.problems, c.messages.size());
  Settings expected = ExpectedDefaults();
  // Starts from all the defaults and applies only the listed changes, so an empty list, as for the
  // key repeated after a refused value, demands untouched defaults.
  for (const Value& v : c.changed) settings_test::SetByName(expected, v.section, v.key, v.value);
  EXPECT_EQ(Describe(result.settings), Describe(expected));
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so every other
// character becomes an underscore: "number with a unit" gives number_with_a_unit. Names must stay
// unique after this, so two cases may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Reader, BadInput, ::testing::ValuesIn(kBadInput), [](const auto& info) {
  std::string name;
  // The cast to unsigned char below is needed because isalnum is undefined for negative values,
  // which a plain char can hold.
  for (const char c : std::string(info.param.name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// Forms a well-formed file may take; each reads as HoldMs 900, Chat on INPUT_JUMP and the label
// of Long time changed, with no problem.
struct GoodForm {
  const char* name;
  std::string text;
};

// Written as UTF-8 bytes, 11 in all. The break after \x87 keeps the following "a" from being read
// as another hex digit of the escape.
const std::string kLongTimeLabel =
    "\xC3\x87"
    "a va \xF0\x9F\x94\xA5";  // "Ça va 🔥"

// A semicolon after a space or tab starts a comment within a line, and a line starting with one is
// skipped whole, so ";HoldMs = 100" does not count as the first HoldMs. A section may be opened
// twice as long as no key repeats. The three switches in the last form state their default values
// in other spellings, which is why they add nothing to the expected settings.
const GoodForm kGoodForms[] = {
    {"plain", "[Prompts]\nHoldMs=900\nChat=INPUT_JUMP\nLongTimeLabel=" + kLongTimeLabel + "\n"},
    {"spaces, tabs and no last line end",
     "  [ Prompts ]  \n\tHoldMs \t=  900 \nChat = INPUT_JUMP\nLongTimeLabel = " + kLongTimeLabel},
    {"CRLF line ends", "[Prompts]\r\nHoldMs = 900\r\nChat = INPUT_JUMP\r\nLongTimeLabel = " +
                           kLongTimeLabel + "\r\n"},
    {"UTF-8 byte-order mark",
     "\xEF\xBB\xBF[Prompts]\nHoldMs = 900\nChat = INPUT_JUMP\nLongTimeLabel = " + kLongTimeLabel},
    {"comments, blank lines and inline comments",
     "; settings\n# more\n\n[Prompts] ; the prompts\nHoldMs = 900 ; longer\n;HoldMs = 100\n"
     "Chat = INPUT_JUMP\t; jump\nLongTimeLabel = " +
         kLongTimeLabel + " ; in French\n"},
    {"names in any case",
     "[PROMPTS]\nholdms = 900\nCHAT = INPUT_JUMP\nlongtimelabel = " + kLongTimeLabel + "\n"},
    {"switches and sections in any order",
     "[Log]\nEnabled = TRUE\n[Prompts]\nHoldMs = +900\n[Camp]\nEnabled = Yes\n"
     "RebuildWhenGone = off\n[Prompts]\nChat = INPUT_JUMP\nLongTimeLabel = " +
         kLongTimeLabel + "\n"},
};

class GoodForms : public ::testing::TestWithParam<GoodForm> {};

// One expected result serves all the forms, so a new form must state the same three changes, and
// anything else in it must equal the default.
TEST_P(GoodForms, ReadAsTheSameSettings) {
  const auto result = Parse(GetParam().text);
  EXPECT_EQ(result.messages, std::vector<std::string>{});
  Settings expected = ExpectedDefaults();
  settings_test::SetByName(expected, "Prompts", "HoldMs", "900");
  settings_test::SetByName(expected, "Prompts", "Chat", "INPUT_JUMP");
  settings_test::SetByName(expected, "Prompts", "LongTimeLabel", kLongTimeLabel);
  EXPECT_EQ(Describe(result.settings), Describe(expected));
}

// No name generator is given here, so GoogleTest numbers the tests in table order from 0: "plain"
// is number 0, and inserting a form renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Reader, GoodForms, ::testing::ValuesIn(kGoodForms));

// Values at the edges of what each kind accepts. The two controls are not in the game's list of
// controls: they are taken all the same, and only the message says so.
struct Accepted {
  // Written is the text put in the file, stored the value expected from it. They differ for 0700,
  // which is stored as 700.
  std::string key, written, stored;
  // Only the end is compared, because a long value is cut within the quotation: the 63-byte
  // control shows 48 bytes and then its size. Empty means that no message may appear.
  std::string message = "";  // the end of the one message, if any
};

// HoldMs is tested at both ends of its range, 100 and 10000. INPUT_ and 57 letters make 63
// characters, the most a control may have, and the label of 127 bytes is the longest allowed. In
// "a;b" no space precedes the semicolon, so it belongs to the label; only the first equals sign
// separates key from value; quotation marks are kept as part of the text.
const Accepted kAccepted[] = {
    {"HoldMs", "100", "100"},
    {"HoldMs", "10000", "10000"},
    {"HoldMs", "0700", "700"},
    {"Chat", "INPUT_" + std::string(57, 'Z'), "INPUT_" + std::string(57, 'Z'),
     " (63 bytes) is not a control the game is known to have (nearest known: "
     "INPUT_CAMERA_ZOOM); used as written"},
    {"Chat", "INPUT_0", "INPUT_0",
     "\"INPUT_0\" is not a control the game is known to have (nearest known: INPUT_SY); used "
     "as written"},
    {"ChatLabel", std::string(127, 'y'), std::string(127, 'y')},
    {"ChatLabel", "a;b", "a;b"},
    {"ChatLabel", "Ça = ça", "Ça = ça"},
    {"ChatLabel", "\"quoted\"", "\"quoted\""},
};

TEST(Reader, AcceptsValuesAtTheEdgesOfTheirKind) {
  for (const Accepted& a : kAccepted) {
    // Each value gets a text of its own, since a second line with the same key would be reported
    // as a repeat.
    const auto result = Parse("[Prompts]\n" + a.key + " = " + a.written + "\n");
    if (a.message.empty()) {
      EXPECT_EQ(result.messages, std::vector<std::string>{}) << a.written;
    } else {
      // An ASSERT, because messages[0] is read next and must exist; if it fails, the remaining
      // values are not tried.
      ASSERT_EQ(result.messages.size(), 1u) << a.written;
      EXPECT_TRUE(result.messages[0].ends_with(a.message)) << result.messages[0];
    }
    Settings expected = ExpectedDefaults();
    settings_test::SetByName(expected, "Prompts", a.key, a.stored);
    EXPECT_EQ(Describe(result.settings), Describe(expected)) << a.written;
  }
}

TEST(Reader, TakesEverySpellingOfASwitch) {
  // RebuildWhenGone is false by default, and a refused value falls back to the default. For the
  // five false spellings the value alone would therefore prove nothing; the check for no messages
  // shows they were understood.
  const std::pair<const char*, bool> kSpellings[] = {
      {"true", true},   {"True", true},   {"1", true},  {"yes", true}, {"ON", true},
      {"false", false}, {"FALSE", false}, {"0", false}, {"No", false}, {"off", false}};
  for (const auto& [written, on] : kSpellings) {
    // The std::string at the front is what makes the plus signs work, as two C strings cannot be
    // added.
    const auto result = Parse(std::string("[Camp]\nRebuildWhenGone = ") + written + "\n");
    EXPECT_EQ(result.messages, std::vector<std::string>{}) << written;
    EXPECT_EQ(result.settings.rebuildWhenGone, on) << written;
  }
}

// Notepad's "Unicode" and "Unicode big endian": the same file in UTF-16 with its mark, a label
// outside the basic plane (a surrogate pair) included.
TEST(Reader, ReadsUtf16WithEitherByteOrder) {
  // The last character of the label takes two UTF-16 units but must come out as the single
  // four-byte UTF-8 form at the end of kLongTimeLabel. Converting each unit by itself would give
  // six bytes that are not valid UTF-8.
  const std::u16string text =
      u"[Prompts]\r\nHoldMs = 900\r\nChat = INPUT_JUMP\r\nLongTimeLabel = Ça va 🔥\r\n";
  for (const bool bigEndian : {false, true}) {
    const auto result = Parse(settings_test::Utf16WithMark(text, bigEndian));
    EXPECT_EQ(result.messages, std::vector<std::string>{});
    // Checks that the order was recognised from the mark, which the settings alone would not tell.
    EXPECT_EQ(result.summary.encoding,
              bigEndian ? SettingsEncoding::kUtf16BigEndian : SettingsEncoding::kUtf16LittleEndian);
    Settings expected = ExpectedDefaults();
    settings_test::SetByName(expected, "Prompts", "HoldMs", "900");
    settings_test::SetByName(expected, "Prompts", "Chat", "INPUT_JUMP");
    settings_test::SetByName(expected, "Prompts", "LongTimeLabel", kLongTimeLabel);
    EXPECT_EQ(Describe(result.settings), Describe(expected));
  }
}

// A surrogate without its partner is no character: the label that holds one is refused where
// it stands; an odd last byte is half a unit and is dropped.
TEST(Reader, RefusesALoneSurrogateAndDropsAnOddByteOfUtf16) {
  std::u16string text = u"[Prompts]\nChatLabel = A";
  text += char16_t{0xD800};
  text += u"\nHoldMs = 900\n";
  // The "X" is the odd byte, standing after the last line end. Had it been kept as a character, it
  // would have formed a fourth line and a second message.
  const auto result = Parse(settings_test::Utf16WithMark(text, false) + "X");
  EXPECT_EQ(result.messages,
            std::vector<std::string>{
                "CampScene.ini line 2: [Prompts] ChatLabel = \"A\\xED\\xA0\\x80\" is not a label "
                "(1 to 127 bytes of UTF-8 text without control characters); using \"Chat\""});
  // The line after the refused label still applies, so the bad unit does not upset the reading of
  // what follows.
  EXPECT_EQ(result.settings.holdMs, 900);
}

TEST(Reader, GivesNoMoreProblemsThanLines) {
  const auto result = Parse("\x01\n[x\n=\n[Camp]\nEnabled\nEnabled = 2\nEnabled = 3\nk = v");
  EXPECT_EQ(result.summary.lines, 8u);
  EXPECT_EQ(result.summary.problems, 7u);
  EXPECT_EQ(result.messages.size(), 7u);
}

TEST(Defaults, AreThePlayersDocumentedValues) {
  EXPECT_EQ(Describe(DefaultSettings()), Describe(ExpectedDefaults()));
  // Compares the global as it stands at this moment, so any test that ran earlier in the same
  // process must have put it back to the defaults. The reader tests above check the settings in
  // their own result instead of gSettings.
  EXPECT_EQ(Describe(gSettings), Describe(ExpectedDefaults()));
}

}  // namespace
