// Finding a name in a sorted list of the game's names, and the nearest one to a name the list
// lacks. Every expectation is worked out by hand.

#include "text/nearest_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "text/name_list.h"

namespace {

TEST(NameEditDistance, CountsTheFewestEditsOfOneByteInAnyCase) {
  struct Case {
    const char* a;
    const char* b;
    size_t edits;
  };
  const Case cases[] = {
      {"", "", 0},
      {"INPUT_JUMP", "INPUT_JUMP", 0},
      {"input_jump", "INPUT_JUMP", 0},            // the game hashes names lower-cased
      {"INPUT_JUMP", "INPUT_HUMP", 1},            // one replaced
      {"INPUT_JUMP", "INPUT_JUM", 1},             // one taken out
      {"INPUT_JUM", "INPUT_JUMP", 1},             // one put in
      {"INPUT_CONTXET_A", "INPUT_CONTEXT_A", 1},  // two neighbours swapped
      {"ab", "ba", 1},
      {"", "INPUT", 5},
      {"kitten", "sitting", 3},
      {"INPUT_0", "INPUT_SY", 2},
      // Only whole neighbours swap: "ca" to "abc" is not one swap and one insertion.
      {"ca", "abc", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameEditDistance(c.a, std::strlen(c.a), c.b, std::strlen(c.b), 100), c.edits)
        << c.a << " / " << c.b;
    EXPECT_EQ(NameEditDistance(c.b, std::strlen(c.b), c.a, std::strlen(c.a), 100), c.edits)
        << c.b << " / " << c.a;
  }
}

// Past the limit the answer is limit + 1, found early or late; within it, the distance itself.
TEST(NameEditDistance, StopsCountingPastItsLimit) {
  struct Case {
    const char* a;
    const char* b;
    size_t limit;
    size_t result;
  };
  const Case cases[] = {
      {"kitten", "sitting", 3, 3},         {"kitten", "sitting", 2, 3}, {"kitten", "sitting", 0, 1},
      {"INPUT_A", "INPUT_ABCDEFGH", 3, 4},  // the lengths alone rule it out
      {"AAAAAAAA", "BBBBBBBB", 2, 3},       // every row past the limit early on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameEditDistance(c.a, std::strlen(c.a), c.b, std::strlen(c.b), c.limit), c.result)
        << c.a << " / " << c.b << " within " << c.limit;
  }
}

// Whatever a player writes, the work is bounded: only the first 64 bytes of each side count.
TEST(NameEditDistance, ComparesOnlyTheFirstSixtyFourBytes) {
  const std::string name(64, 'A');
  const std::string longText = name + std::string(100000, 'B');
  EXPECT_EQ(NameEditDistance(longText.data(), longText.size(), name.data(), name.size(), 1000), 0u);
  const std::string differsLate = std::string(63, 'A') + "C" + std::string(500, 'D');
  EXPECT_EQ(NameEditDistance(differsLate.data(), differsLate.size(), longText.data(),
                             longText.size(), 1000),
            1u);
}

// A list as the build writes one: sorted by the lower-cased bytes, where '_' (0x5F) comes
// before every lower-case letter.
constexpr const char* kControls[] = {"INPUT_A_B",    "INPUT_AB",   "INPUT_AIM", "INPUT_AIMS",
                                     "INPUT_ATTACK", "INPUT_JUMP", "INPUT_ZOOM"};
constexpr NameList kList = {kControls, std::size(kControls)};
static_assert(IsSortedIgnoringCase(kControls, std::size(kControls)));

TEST(FindName, FindsEveryNameInAnyCaseAndNothingElse) {
  for (const char* name : kControls) {
    EXPECT_STREQ(FindName(kList, name, std::strlen(name)), name);
  }
  struct Case {
    const char* text;
    const char* found;  // nullptr: not in the list
  };
  const Case cases[] = {
      {"input_jump", "INPUT_JUMP"}, {"Input_Zoom", "INPUT_ZOOM"}, {"INPUT_AI", nullptr},
      {"INPUT_AIMSS", nullptr},     {"INPUT_", nullptr},          {"", nullptr},
      {"INPUT_A", nullptr},         {"INPUT_ZOOMS", nullptr},     {"A", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindName(kList, c.text, std::strlen(c.text)), c.found) << c.text;
  }
  // The size says where the text ends, not a zero.
  EXPECT_STREQ(FindName(kList, "INPUT_AIMS and more", 10), "INPUT_AIMS");
  EXPECT_EQ(FindName(NameList{nullptr, 0}, "INPUT_AIM", 9), nullptr);
}

TEST(FindName, AListOutOfOrderOrWithNamesEqualButForCaseIsNotSorted) {
  constexpr const char* kOutOfOrder[] = {"INPUT_AB", "INPUT_A_B"};
  constexpr const char* kEqualButForCase[] = {"INPUT_AIM", "input_aim"};
  constexpr const char* kOne[] = {"INPUT_AIM"};
  static_assert(!IsSortedIgnoringCase(kOutOfOrder, 2));
  static_assert(!IsSortedIgnoringCase(kEqualButForCase, 2));
  static_assert(IsSortedIgnoringCase(kOne, 1));
}

TEST(FindNearestName, NamesTheNearestAndOfEquallyNearOnesTheFirst) {
  struct Case {
    const char* text;
    const char* nearest;
    size_t edits;
  };
  const Case cases[] = {
      {"INPUT_JUMPP", "INPUT_JUMP", 1}, {"INPUT_ATACK", "INPUT_ATTACK", 1},
      {"INPUT_AMI", "INPUT_AIM", 1},    {"INPUT_ZOOM", "INPUT_ZOOM", 0},
      {"INPUT_AX", "INPUT_AB", 1},     // INPUT_A_B and INPUT_AIM are 2 away
      {"INPUT_AIMX", "INPUT_AIM", 1},  // INPUT_AIM and INPUT_AIMS both 1: the first
      {"ZZZ", "INPUT_AB", 8},
  };
  for (const Case& c : cases) {
    const NearestName nearest = FindNearestName(kList, c.text, std::strlen(c.text));
    EXPECT_STREQ(nearest.name, c.nearest) << c.text;
    EXPECT_EQ(nearest.edits, c.edits) << c.text;
  }
  EXPECT_EQ(FindNearestName(NameList{nullptr, 0}, "INPUT_AIM", 9).name, nullptr);
}

}  // namespace
