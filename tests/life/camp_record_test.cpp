// The record that hands the camp from one load of the plugin to the next: a sound one is taken
// and the camp goes on; one that is missing, of another version or damaged is ignored with a
// line that says why, and the new instance builds its own camp.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "camp_state.h"
#include "life_fixture.h"
#include "runtime/process_record.h"
#include "scene/record_part.h"

namespace {

// The layout written down in process_record.h: "CAMPREC", then a space and 8 hex digits for the
// version, the process, the copy, each word (the first scene's name first) and the checksum.
constexpr size_t kFirstWordDigits = 35;
constexpr size_t kHeaderFields = 3;

constexpr char kIgnored[] = "camp left by an earlier load of the plugin ignored: ";

// What becomes of the old camp.
enum class Outcome : uint8_t {
  kGoesOn,      // taken up
  kLeftBeside,  // nothing tells the new instance of it: a second camp is built beside it
  kRetired,     // handed on under another scene's name, which no scene read has: deleted
};

struct RecordCase {
  const char* name;
  std::function<void(std::string&)> damage;  // nullptr: no record at all
  std::string logged;                        // the start of the line that says what was done
  Outcome outcome;
};
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

char OtherHexDigit(char c) { return c == '0' ? '1' : '0'; }

// A scene's part of the record as record_part.h lays it out: 8 words of name, then 8 character,
// 16 object and 8 prompt handles, 8 routine steps, the timer, the set-up flag, 4 prop-set flags,
// the heart-at-the-last-gate flag, the being-built-again flag and 4 prop-set handles; the camp's
// part comes first, and its first two routines are Sadie's and the dog's.
constexpr size_t kStepsWord = 8 + 8 + 16 + 8;
constexpr size_t kSetupFlagWord = kStepsWord + 8 + 1;
constexpr size_t kFirstPropsetWord = kSetupFlagWord + 1;
constexpr size_t kHeartAtLastGateWord = kFirstPropsetWord + 4;
constexpr size_t kRebuildingWord = kHeartAtLastGateWord + 1;

// A sound record that says something else, sealed again so that only its sense is wrong. A
// field counts the header's three first.
std::function<void(std::string&)> Rewritten(size_t field, uint32_t value) {
  return [field, value](std::string& t) {
    life_test::SetRecordField(t, field, value);
    life_test::Reseal(t);
  };
}
// The same for a word of the scenes' parts.
std::function<void(std::string&)> RewrittenWord(size_t word, uint32_t value) {
  return Rewritten(kHeaderFields + word, value);
}
std::function<void(std::string&)> Changed(size_t field, uint32_t (*change)(uint32_t)) {
  return [field, change](std::string& t) {
    life_test::SetRecordField(t, field,
                              change(std::stoul(life_test::RecordField(t, field), nullptr, 16)));
    life_test::Reseal(t);
  };
}

const RecordCase kRecordCases[] = {
    {"Sound", [](std::string&) {}, "camp of the earlier load of the plugin found: going on with it",
     Outcome::kGoesOn},
    {"Missing", nullptr, "no camp left by an earlier load of the plugin in this game",
     Outcome::kLeftBeside},
    {"BadMagic", [](std::string& t) { t[0] = 'X'; },
     std::string(kIgnored) + "it is not a camp record", Outcome::kLeftBeside},
    {"OtherVersion", [](std::string& t) { life_test::SetRecordField(t, 0, 1); },
     std::string(kIgnored) + "it is of version 00000001, this plugin reads version ",
     Outcome::kLeftBeside},
    {"CutShort", [](std::string& t) { t.resize(t.size() - 9); },
     std::string(kIgnored) + "its length is wrong", Outcome::kLeftBeside},
    {"Grown", [](std::string& t) { t += " 00000000"; },
     std::string(kIgnored) + "its length is wrong", Outcome::kLeftBeside},
    {"OnlyTheMagic", [](std::string& t) { t.resize(7); },
     std::string(kIgnored) + "its length is wrong", Outcome::kLeftBeside},
    {"JunkInAWord", [](std::string& t) { t[kFirstWordDigits + 3] = 'Z'; },
     std::string(kIgnored) + "it holds something other than hex numbers", Outcome::kLeftBeside},
    {"SeparatorLost", [](std::string& t) { t[kFirstWordDigits - 1] = '0'; },
     std::string(kIgnored) + "it holds something other than hex numbers", Outcome::kLeftBeside},
    {"AWordChanged",
     [](std::string& t) { t[kFirstWordDigits + 7] = OtherHexDigit(t[kFirstWordDigits + 7]); },
     std::string(kIgnored) + "its checksum does not match", Outcome::kLeftBeside},
    {"ChecksumChanged", [](std::string& t) { t.back() = OtherHexDigit(t.back()); },
     std::string(kIgnored) + "its checksum does not match", Outcome::kLeftBeside},
    // A child process inherits its parent's environment, and the record in it.
    {"LeftInAnotherProcess", Changed(1, [](uint32_t pid) { return pid + 1; }),
     std::string(kIgnored) + "it was left in another process", Outcome::kLeftBeside},
    {"LeftByAnotherCopy", Changed(2, [](uint32_t copy) { return copy ^ 1u; }),
     std::string(kIgnored) + "it was left by another copy of the plugin", Outcome::kLeftBeside},
    // Sound records whose words make no sense for the camp's tables: Sadie's day has states 0 to
    // 11, the dog's 0 to 8, and a flag is 0 or 1. A routine at such a step would do nothing for
    // the rest of the game.
    {"SadiePastHerLastState", RewrittenWord(kStepsWord, 12),
     "camp left by an earlier load of the plugin ignored: the routine of Sadie is at state 12, "
     "beyond its states 0 to 11",
     Outcome::kLeftBeside},
    {"StepFarBeyondItsTable", RewrittenWord(kStepsWord, 4096),
     "camp left by an earlier load of the plugin ignored: the routine of Sadie is at state 4096, "
     "beyond its states 0 to 11",
     Outcome::kLeftBeside},
    {"SadieBeforeHerFirstState", RewrittenWord(kStepsWord, 0xFFFFFFFFu),
     "camp left by an earlier load of the plugin ignored: the routine of Sadie is at state -1, "
     "beyond its states 0 to 11",
     Outcome::kLeftBeside},
    {"NegativeDogStep", RewrittenWord(kStepsWord + 1, 0xFFFFFFFFu),
     "camp left by an earlier load of the plugin ignored: the routine of the dog is at state -1, "
     "beyond its states 0 to 8",
     Outcome::kLeftBeside},
    {"SetUpFlagOfTwo", RewrittenWord(kSetupFlagWord, 2),
     "camp left by an earlier load of the plugin ignored: its set-up flag is neither 0 nor 1",
     Outcome::kLeftBeside},
    {"PropsetFlagOfTwo", RewrittenWord(kFirstPropsetWord + 1, 2),
     "camp left by an earlier load of the plugin ignored: a prop set's flag is neither 0 nor 1",
     Outcome::kLeftBeside},
    {"HeartAtLastGateOfTwo", RewrittenWord(kHeartAtLastGateWord, 2),
     "camp left by an earlier load of the plugin ignored: its heart-at-the-last-gate flag is "
     "neither 0 nor 1",
     Outcome::kLeftBeside},
    {"BuildingAgainOfTwo", RewrittenWord(kRebuildingWord, 2),
     "camp left by an earlier load of the plugin ignored: its being-built-again flag is neither 0 "
     "nor 1",
     Outcome::kLeftBeside},
    // The record of another scene only: the camp finds no part of its own, and the scene of
    // that name is read no more, so what it made goes.
    {"AnotherScenesName", RewrittenWord(0, 0x68736966u),
     "scene \"fish\" retired (no scene of its name is read): 4 characters, 5 objects, 2 prop "
     "sets and 0 prompts deleted",
     Outcome::kRetired},
};

class CampRecordTest : public LifeTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(CampRecordTest, IsTakenOrIgnoredWithItsReason) {
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  const uint32_t oldSadie = CampCharacter(camp::kSadie);
  sim::Detach(Sim());
  const std::map<std::string, std::string> left = life_test::CampRecords();
  ASSERT_EQ(left.size(), 1u);
  const std::string name = left.begin()->first;
  std::string text = left.begin()->second;
  ASSERT_EQ(text.rfind("CAMPREC ", 0), 0u) << text;
  ASSERT_EQ(life_test::RecordField(text, 1), [] {
    char pid[9];
    std::snprintf(pid, sizeof pid, "%08X", static_cast<unsigned>(getpid()));
    return std::string(pid);
  }()) << "the record names the process that left it";

  if (GetParam().damage) {
    GetParam().damage(text);
    ASSERT_EQ(setenv(name.c_str(), text.c_str(), 1), 0);
  } else {
    ASSERT_EQ(unsetenv(name.c_str()), 0);
  }
  sim::LoadIntoRunningGame(Sim());
  RunFrames(1);

  EXPECT_EQ(LogLinesWith(GetParam().logged), 1u) << "record: " << text;
  EXPECT_TRUE(life_test::CampRecords().empty()) << "the record was not taken";
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  switch (GetParam().outcome) {
    case Outcome::kGoesOn:
      EXPECT_EQ(CampCharacter(camp::kSadie), oldSadie);
      EXPECT_EQ(life_test::CountCamp(World()).sadies, 1u);
      break;
    case Outcome::kLeftBeside:
      EXPECT_NE(CampCharacter(camp::kSadie), oldSadie);
      EXPECT_EQ(life_test::CountCamp(World()).sadies, 2u);
      break;
    case Outcome::kRetired:
      EXPECT_NE(CampCharacter(camp::kSadie), oldSadie);
      EXPECT_TRUE(World().Get(oldSadie).deleted);
      EXPECT_EQ(life_test::CountCamp(World()).sadies, 1u);
      EXPECT_EQ(LogLinesWith("no camp left by an earlier load of the plugin in this game"), 1u);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Record, CampRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The words come back as they went, the extremes included; a buffer too small gets nothing.
TEST(CampRecordText, CarriesEveryWordAndFitsOrRefuses) {
  const uint32_t words[] = {0, 0xFFFFFFFFu, 0x80000000u, 0x0000C0DEu, 1};
  const RecordHeader header{7, {0x1234u, 0xABCDEF01u}};
  char text[kMaxRecordTextBytes];
  ASSERT_TRUE(EncodeRecord(header, words, std::size(words), text, sizeof text));
  // The checksum is FNV-1a of all before it, worked out apart from this code.
  EXPECT_STREQ(text,
               "CAMPREC 00000007 00001234 ABCDEF01 00000000 FFFFFFFF 80000000 0000C0DE 00000001 "
               "6E0D529E");
  EXPECT_EQ(std::string(text).size(), RecordTextLength(std::size(words)));

  uint32_t read[std::size(words)] = {};
  RecordHeader found{};
  ASSERT_EQ(DecodeRecord(text, header, read, std::size(words), &found), RecordStatus::kRead);
  EXPECT_EQ(found.version, 7u);
  EXPECT_EQ(found.owner.process, 0x1234u);
  EXPECT_EQ(found.owner.copy, 0xABCDEF01u);
  for (size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(read[i], words[i]) << i;
  // The same text read as a record of other words is refused and writes nothing.
  uint32_t fewer[2] = {0x5A5A5A5Au, 0x5A5A5A5Au};
  EXPECT_EQ(DecodeRecord(text, header, fewer, 2, &found), RecordStatus::kWrongLength);
  EXPECT_EQ(fewer[0], 0x5A5A5A5Au);
  // Sound, but another's: refused, and nothing written.
  for (const RecordHeader& other :
       {RecordHeader{7, {0x1235u, 0xABCDEF01u}}, RecordHeader{7, {0x1234u, 0xABCDEF00u}}}) {
    uint32_t untouched[std::size(words)] = {0x5A5A5A5Au};
    EXPECT_NE(DecodeRecord(text, other, untouched, std::size(words), &found), RecordStatus::kRead);
    EXPECT_EQ(untouched[0], 0x5A5A5A5Au);
  }

  char small[RecordTextLength(std::size(words))];
  EXPECT_FALSE(EncodeRecord(header, words, std::size(words), small, sizeof small));
  EXPECT_EQ(small[0], '\0');
}

}  // namespace
