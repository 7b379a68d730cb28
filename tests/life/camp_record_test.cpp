// The record that hands the camp from one load of the plugin to the next: a sound one is taken
// and the camp goes on; one that is missing, of another version or damaged is ignored with a
// line that says why, and the new instance builds its own camp.

#include "scene/camp_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "camp_state.h"
#include "life_fixture.h"
#include "runtime/process_record.h"

namespace {

// The layout written down in process_record.h: "CAMPREC", then a space and 8 hex digits for the
// version, for each word (the first scene's name first) and for the checksum.
constexpr size_t kVersionDigits = 8;
constexpr size_t kFirstWordDigits = 17;

struct RecordCase {
  const char* name;
  std::function<void(std::string&)> damage;  // nullptr: no record at all
  const char* logged;
  bool goesOn;  // the old camp is taken up
};
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

char OtherHexDigit(char c) { return c == '0' ? '1' : '0'; }

// A scene's part of the record as camp_record.h lays it out: 8 words of name, then 8 character,
// 16 object and 8 prompt handles, 8 routine steps, the timer, the set-up flag and 4 prop-set
// flags; the camp's part comes first, and its first routine is Sadie's.
constexpr size_t kStepsWord = 8 + 8 + 16 + 8;
constexpr size_t kSetupFlagWord = kStepsWord + 8 + 1;
constexpr size_t kFirstPropsetWord = kSetupFlagWord + 1;

// Rewrites one word of a sound record, checksum and all, as a build that means other things by
// it would have.
void RewriteWord(std::string& text, size_t word, uint32_t value) {
  uint32_t words[kCampRecordWords];
  uint32_t version = 0;
  ASSERT_EQ(DecodeRecord(text.c_str(), kCampRecordVersion, words, kCampRecordWords, &version),
            RecordStatus::kRead);
  words[word] = value;
  char rewritten[kMaxRecordTextBytes];
  ASSERT_TRUE(EncodeRecord(version, words, kCampRecordWords, rewritten, sizeof rewritten));
  text = rewritten;
}

const RecordCase kRecordCases[] = {
    {"Sound", [](std::string&) {}, "camp of the earlier load of the plugin found: going on with it",
     true},
    {"Missing", nullptr, "no camp left by an earlier load of the plugin in this game", false},
    {"BadMagic", [](std::string& t) { t[0] = 'X'; },
     "camp left by an earlier load of the plugin ignored: it is not a camp record", false},
    {"OtherVersion", [](std::string& t) { t.replace(kVersionDigits, 8, "00000001"); },
     "camp left by an earlier load of the plugin ignored: it is of version 1, this plugin reads "
     "version 3",
     false},
    {"CutShort", [](std::string& t) { t.resize(t.size() - 9); },
     "camp left by an earlier load of the plugin ignored: its length is wrong", false},
    {"Grown", [](std::string& t) { t += " 00000000"; },
     "camp left by an earlier load of the plugin ignored: its length is wrong", false},
    {"OnlyTheMagic", [](std::string& t) { t.resize(7); },
     "camp left by an earlier load of the plugin ignored: its length is wrong", false},
    {"JunkInAWord", [](std::string& t) { t[kFirstWordDigits + 3] = 'Z'; },
     "camp left by an earlier load of the plugin ignored: it holds something other than hex "
     "numbers",
     false},
    {"SeparatorLost", [](std::string& t) { t[kFirstWordDigits - 1] = '0'; },
     "camp left by an earlier load of the plugin ignored: it holds something other than hex "
     "numbers",
     false},
    {"AWordChanged",
     [](std::string& t) { t[kFirstWordDigits + 7] = OtherHexDigit(t[kFirstWordDigits + 7]); },
     "camp left by an earlier load of the plugin ignored: its checksum does not match", false},
    {"ChecksumChanged", [](std::string& t) { t.back() = OtherHexDigit(t.back()); },
     "camp left by an earlier load of the plugin ignored: its checksum does not match", false},
    // Sound records whose words make no sense for the camp's tables: Sadie's day has states 0 to
    // 11, and a flag is 0 or 1.
    {"SadiePastHerLastState", [](std::string& t) { RewriteWord(t, kStepsWord, 12); },
     "camp left by an earlier load of the plugin ignored: the routine of Sadie is at state 12, "
     "beyond its states 0 to 11",
     false},
    {"SadieBeforeHerFirstState", [](std::string& t) { RewriteWord(t, kStepsWord, 0xFFFFFFFFu); },
     "camp left by an earlier load of the plugin ignored: the routine of Sadie is at state -1, "
     "beyond its states 0 to 11",
     false},
    {"SetUpFlagOfTwo", [](std::string& t) { RewriteWord(t, kSetupFlagWord, 2); },
     "camp left by an earlier load of the plugin ignored: its set-up flag is neither 0 nor 1",
     false},
    {"PropsetFlagOfTwo", [](std::string& t) { RewriteWord(t, kFirstPropsetWord + 1, 2); },
     "camp left by an earlier load of the plugin ignored: a prop set's flag is neither 0 nor 1",
     false},
    // The record of another scene only: the camp finds no part of its own.
    {"AnotherScenesName", [](std::string& t) { RewriteWord(t, 0, 0x68736966u); },
     "no camp left by an earlier load of the plugin in this game", false},
};

class CampRecordTest : public LifeTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(CampRecordTest, IsTakenOrIgnoredWithItsReason) {
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  const uint32_t oldSadie = CampCharacter(camp::kSadie);
  sim::Detach(Sim());
  const char* left = std::getenv(kProcessRecordName);
  ASSERT_NE(left, nullptr);
  std::string text = left;
  ASSERT_EQ(text.rfind("CAMPREC 00000003 ", 0), 0u) << text;

  if (GetParam().damage) {
    GetParam().damage(text);
    ASSERT_EQ(setenv(kProcessRecordName, text.c_str(), 1), 0);
  } else {
    ASSERT_EQ(unsetenv(kProcessRecordName), 0);
  }
  sim::LoadIntoRunningGame(Sim());
  RunFrames(1);

  EXPECT_EQ(LogLinesWith(GetParam().logged), 1u) << "record: " << text;
  EXPECT_EQ(std::getenv(kProcessRecordName), nullptr) << "the record was not taken";
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  if (GetParam().goesOn) {
    EXPECT_EQ(CampCharacter(camp::kSadie), oldSadie);
    EXPECT_EQ(life_test::CountCamp(World()).sadies, 1u);
  } else {
    // Nothing tells the new instance of the old camp: it builds its own.
    EXPECT_NE(CampCharacter(camp::kSadie), oldSadie);
    EXPECT_EQ(life_test::CountCamp(World()).sadies, 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Record, CampRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The words come back as they went, the extremes included; a buffer too small gets nothing.
TEST(CampRecordText, CarriesEveryWordAndFitsOrRefuses) {
  const uint32_t words[] = {0, 0xFFFFFFFFu, 0x80000000u, 0x0000C0DEu, 1};
  char text[kMaxRecordTextBytes];
  ASSERT_TRUE(EncodeRecord(7, words, std::size(words), text, sizeof text));
  // The checksum is FNV-1a of all before it, worked out apart from this code.
  EXPECT_STREQ(text, "CAMPREC 00000007 00000000 FFFFFFFF 80000000 0000C0DE 00000001 C9C8FB5A");
  EXPECT_EQ(std::string(text).size(), RecordTextLength(std::size(words)));

  uint32_t read[std::size(words)] = {};
  uint32_t version = 0;
  ASSERT_EQ(DecodeRecord(text, 7, read, std::size(words), &version), RecordStatus::kRead);
  EXPECT_EQ(version, 7u);
  for (size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(read[i], words[i]) << i;
  // The same text read as a record of other words is refused and writes nothing.
  uint32_t fewer[2] = {0x5A5A5A5Au, 0x5A5A5A5Au};
  EXPECT_EQ(DecodeRecord(text, 7, fewer, 2, &version), RecordStatus::kWrongLength);
  EXPECT_EQ(fewer[0], 0x5A5A5A5Au);

  char small[RecordTextLength(std::size(words))];
  EXPECT_FALSE(EncodeRecord(7, words, std::size(words), small, sizeof small));
  EXPECT_EQ(small[0], '\0');
}

}  // namespace
