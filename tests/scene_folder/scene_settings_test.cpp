// [Scenes] Off, the list of scenes a player turns off: the forms a list is written in and how
// the plugin keeps it, each kind of bad list with its message (the earlier value stays), names
// matched in any case and only whole, and the built-in camp turned off by its name as by
// [Camp] Enabled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings_support.h"

namespace {

using settings_test::Parse;

struct ListCase {
  const char* value;    // as written after "Off ="
  const char* kept;     // what Settings keep, names joined by single commas
  const char* message;  // the one problem, or nullptr for none
};

const std::string kExpected =
    "scene names (letters, digits, _ and -, at most 31 each) separated by commas, at most 255 "
    "bytes in all, or nothing";

const ListCase kLists[] = {
    {"", "", nullptr},
    {"fishing", "fishing", nullptr},
    {"fishing, quiet_reader", "fishing,quiet_reader", nullptr},
    {"  fishing ,\tquiet-reader,camp2  ", "fishing,quiet-reader,camp2", nullptr},
    {"abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxyz01234", nullptr},  // 31
    {"fishing,", "", "\"fishing,\""},
    {",fishing", "", "\",fishing\""},
    {"fishing,,other", "", "\"fishing,,other\""},
    {"fishing other", "", "\"fishing other\""},
    {"fishing;other", "", "\"fishing;other\""},
    {"fish.toml", "", "\"fish.toml\""},
    {"pêche", "", "\"pêche\""},
    {"a\x01"
     "b",
     "", "\"a\\x01b\""},
    {"abcdefghijklmnopqrstuvwxyz012345", "", "\"abcdefghijklmnopqrstuvwxyz012345\""},  // 32
};

TEST(ScenesOffSetting, KeepsAWellWrittenListAndRefusesAnyOtherWithItsMessage) {
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.value);
    const auto result = Parse(std::string("[Scenes]\nOff = ") + c.value + "\n");
    EXPECT_STREQ(result.settings.scenesOff, c.kept);
    if (c.message == nullptr) {
      EXPECT_TRUE(result.messages.empty()) << result.messages.front();
      continue;
    }
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0], std::string("CampScene.ini line 2: [Scenes] Off = ") + c.message +
                                      " is not " + kExpected + "; using no names");
  }
}

TEST(ScenesOffSetting, ABadLaterLineKeepsTheListOfTheFirst) {
  const auto result = Parse("[Scenes]\nOff = fishing, other\n[scenes]\noff = x,\n");
  EXPECT_STREQ(result.settings.scenesOff, "fishing,other");
  ASSERT_EQ(result.messages.size(), 1u);
  EXPECT_EQ(result.messages[0],
            "CampScene.ini line 4: [Scenes] Off = \"x,\" repeats line 2, which counts; using "
            "fishing, other");
}

// The list may not outgrow its bytes: 8 names of 31 letters and 7 commas are 255 bytes.
TEST(ScenesOffSetting, HoldsItsBoundInBytes) {
  std::string list;
  for (int i = 0; i < 8; ++i) list += (i ? "," : "") + std::string(30, 'a') + char('0' + i);
  ASSERT_EQ(list.size(), kMaxSceneListBytes);
  EXPECT_EQ(Parse("[Scenes]\nOff = " + list + "\n").settings.scenesOff, list);
  EXPECT_STREQ(Parse("[Scenes]\nOff = " + list + ",b\n").settings.scenesOff, "");
}

TEST(ScenesOffSetting, TurnsOffWholeNamesInAnyCase) {
  const Settings settings = Parse("[Scenes]\nOff = Fishing, quiet_reader\n").settings;
  struct Asked {
    const char* name;
    bool off;
  } const kAsked[] = {{"fishing", true},        {"FISHING", true}, {"quiet_reader", true},
                      {"quiet", false},         {"fish", false},   {"fishing2", false},
                      {"quiet_reader_", false}, {"camp", false},   {"", false}};
  for (const Asked& a : kAsked) EXPECT_EQ(SceneTurnedOff(settings, a.name), a.off) << a.name;
  EXPECT_FALSE(SceneTurnedOff(settings_test::ExpectedDefaults(), "fishing"));
}

TEST(ScenesOffSetting, TurnsTheCampOffByItsNameAsCampEnabledDoes) {
  struct Case {
    const char* file;
    bool campOn;
  } const kCases[] = {
      {"", true},
      {"[Scenes]\nOff = quiet_reader\n", true},
      {"[Scenes]\nOff = quiet_reader, Camp\n", false},
      {"[Camp]\nEnabled = false\n", false},
      {"[Camp]\nEnabled = false\n[Scenes]\nOff = camp\n", false},
      {"[Scenes]\nOff = camping\n", true},
  };
  for (const Case& c : kCases) EXPECT_EQ(CampTurnedOn(Parse(c.file).settings), c.campOn) << c.file;
}

}  // namespace
