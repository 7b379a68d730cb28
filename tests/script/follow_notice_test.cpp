// The notice the followed scenes folder shows on screen: its text broken into lines the game
// draws one by one, each short enough for the screen and each well-formed UTF-8, since a file's
// name and the values an error quotes are often not ASCII.

#include "script/follow_notice.h"

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace {

bool WellFormedUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct NoticeCase {
  const char* what;
  std::string text;
};

class FollowNoticeTest : public BareSimTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(FollowNoticeTest, EveryLineIsShortAndWellFormedAndNothingShortIsLost) {
  const std::string text = GetParam().text;
  RegisterScript([text] {
    ShowNotice(text.c_str(), 1000);
    DrawNoticeThisFrame(1000);
  });
  RunFrames(1);
  std::vector<std::string> lines;
  for (const sim::DrawnText& drawn : World().DrawnTexts()) lines.push_back(drawn.text);
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), 4u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 90u) << line;
    EXPECT_TRUE(WellFormedUtf8(line)) << GetParam().what << ": " << line;
    joined += line;
  }
  // Only blanks at the breaks are dropped while the whole text fits in the lines.
  std::string unbroken;
  for (char c : text) {
    if (c != ' ') unbroken += c;
  }
  std::string drawnUnbroken;
  for (char c : joined) {
    if (c != ' ') drawnUnbroken += c;
  }
  if (text.size() <= 4 * 80) EXPECT_EQ(drawnUnbroken, unbroken) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FollowNoticeTest,
    ::testing::Values(NoticeCase{"ascii words",
                                 "quiet_reader.toml: line 19, column 11: character \"reader\" "
                                 "heading is a string, but it must be a number from -360 to "
                                 "360. The scene plays on as it was."},
                      // 60 two-byte letters in one word: the 90th byte falls inside a letter.
                      NoticeCase{"one long word of two-byte letters",
                                 Repeat("é", 60) + ".toml: mended"},
                      NoticeCase{"three-byte letters after one ascii", "x" + Repeat("雪", 40)},
                      NoticeCase{"four-byte letters", Repeat("\xF0\x9F\x94\xA5", 30)}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != '\0'; ++c) {
        name += (*c >= 'a' && *c <= 'z') ? *c : '_';
      }
      return name;
    });

}  // namespace
