// Scenario files: what a well-formed file means, and how a malformed one is refused.

#include "sim/scenario/scenario_parser.h"

#include <gtest/gtest.h>

#include "sim/scenario/game_time.h"

namespace {

using campsim::ActionKind;
using campsim::Role;

TEST(GameTime, ParsesHoursMinutesSecondsAndMilliseconds) {
  struct Case {
    const char* text;
    bool valid;
    uint64_t ms;
  };
  const Case cases[] = {
      {"0:00:00", true, 0},        {"0:05:00", true, 300000},
      {"1:02:03", true, 3723000},  {"0:00:01.5", true, 1500},
      {"0:00:01.050", true, 1050}, {"12:00:00", true, 43200000},
      {"0:60:00", false, 0},       {"0:00:60", false, 0},
      {"5:00", false, 0},          {"0:05:00.", false, 0},
      {"0:05:00.1234", false, 0},  {"a:05:00", false, 0},
      {"0:05:00 ", false, 0},      {"", false, 0},
  };
  for (const Case& c : cases) {
    uint64_t ms = 0;
    EXPECT_EQ(campsim::ParseGameTime(c.text, &ms), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(ms, c.ms) << c.text;
    }
  }
  EXPECT_EQ(campsim::FormatGameTime(3723045), "1:02:03.045");
}

TEST(ScenarioParser, ReadsSettingsActionsAndEnd) {
  const char* text =
      "# a visit\n"
      "set frame-ms 16\n"
      "set clock-start 4294960000   # just before the low 32 bits roll over\n"
      "set speech-frames 12\n"
      "set outfit-load-frames 3\n"
      "set walk-speed 2.5\n"
      "\n"
      "at 0:00:10 target sadie\n"
      "at 0:00:10 hold \"Long time\"\n"
      "at 0:01:00 target other-sadie\n"
      "at 0:02:00 kill target\n"
      "at 0:03:00 remove wolf\n"
      "at 0:04:00 target nothing\n"
      "end 0:10:00\n";
  campsim::Scenario s;
  std::string error;
  ASSERT_TRUE(campsim::ParseScenario(text, "visit.camp", &s, &error)) << error;
  EXPECT_EQ(s.settings.frameMs, 16u);
  EXPECT_EQ(s.settings.clockStartMs, 4294960000ull);
  EXPECT_EQ(s.settings.speechFrames, 12);
  EXPECT_EQ(s.settings.outfitLoadFrames, 3);
  EXPECT_EQ(s.settings.modelLoadFrames, 0);
  EXPECT_FLOAT_EQ(s.settings.walkSpeed, 2.5f);
  EXPECT_EQ(s.endMs, 600000u);

  struct Expected {
    uint64_t atMs;
    ActionKind kind;
    Role role;
    const char* label;
    int line;
  };
  const Expected expected[] = {
      {10000, ActionKind::Target, Role::Sadie, "", 8},
      {10000, ActionKind::Hold, Role::Nothing, "Long time", 9},
      {60000, ActionKind::Target, Role::OtherSadie, "", 10},
      {120000, ActionKind::Kill, Role::Nothing, "", 11},
      {180000, ActionKind::Remove, Role::Wolf, "", 12},
      {240000, ActionKind::Target, Role::Nothing, "", 13},
  };
  ASSERT_EQ(s.actions.size(), std::size(expected));
  for (size_t i = 0; i < s.actions.size(); ++i) {
    const campsim::Action& a = s.actions[i];
    EXPECT_EQ(a.atMs, expected[i].atMs) << i;
    EXPECT_EQ(a.kind, expected[i].kind) << i;
    EXPECT_EQ(a.role, expected[i].role) << i;
    EXPECT_EQ(a.label, expected[i].label) << i;
    EXPECT_EQ(a.line, expected[i].line) << i;
  }
}

// Each malformed file is refused with its name, the line at fault and what was expected
// there, and the scenario passed in is left untouched.
TEST(ScenarioParser, RefusesMalformedLinesNamingFileLineAndExpectation) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"at 0:00:10 target sadie\nwait 5\nend 0:01:00\n",
       "bad.camp:2: expected a statement: set, at or end, got \"wait\""},
      {"at 5min target sadie\nend 0:01:00\n",
       "bad.camp:1: expected a game time H:MM:SS or H:MM:SS.mmm, got \"5min\""},
      {"at 0:00:10\nend 0:01:00\n",
       "bad.camp:1: expected an action: target, hold, kill or remove, got the end of the line"},
      {"at 0:00:10 target cow\nend 0:01:00\n",
       "bad.camp:1: expected one of nothing, sadie, dog, horse, wolf, stranger, other-sadie, "
       "got \"cow\""},
      {"at 0:00:10 remove nothing\nend 0:01:00\n",
       "bad.camp:1: expected one of sadie, dog, horse, wolf, stranger, other-sadie, got "
       "\"nothing\""},
      {"at 0:00:10 hold Chat\nend 0:01:00\n",
       "bad.camp:1: expected a prompt label in double quotes: \"Long time\", \"Chat\", \"Flirt\", "
       "\"Goodbye\", \"Empathy\", \"Greet\", \"Seduce\", got \"Chat\""},
      {"at 0:00:10 hold \"Hug\"\nend 0:01:00\n", "bad.camp:1: expected a prompt label in double"},
      {"at 0:00:10 kill sadie\nend 0:01:00\n",
       "bad.camp:1: expected \"target\" after kill, got \"sadie\""},
      {"at 0:00:20 target sadie\nat 0:00:10 target nothing\nend 0:01:00\n",
       "bad.camp:2: expected a time no earlier than the action before (0:00:20.000), got "
       "\"0:00:10.000\""},
      {"set frame-rate 30\nend 0:01:00\n",
       "bad.camp:1: expected a setting name (frame-ms, clock-start, speech-frames, "
       "model-load-frames, outfit-load-frames, propset-load-frames, walk-speed), got "
       "\"frame-rate\""},
      {"set frame-ms 0\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 1 to 1000 for frame-ms, got \"0\""},
      {"set speech-frames 2.5\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 0 to 100000 for speech-frames, got \"2.5\""},
      {"set walk-speed fast\nend 0:01:00\n",
       "bad.camp:1: expected a number from 0.1 to 100 for walk-speed, got \"fast\""},
      {"set frame-ms\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 1 to 1000 for frame-ms, got the end of the line"},
      {"at 0:02:00 target sadie\nend 0:01:00\n",
       "bad.camp:2: expected an end after the last action (0:02:00.000) and after 0"},
      {"end 0:00:00\n", "bad.camp:1: expected an end after the last action"},
      {"end 0:01:00\nat 0:00:10 target sadie\n",
       "bad.camp:2: expected nothing after the end line 1, got \"at 0:00:10 target sadie\""},
      {"at 0:00:10 target sadie\n",
       "bad.camp: expected an \"end H:MM:SS\" line, got the end of the file"},
  };
  for (const Case& c : cases) {
    campsim::Scenario untouched;
    untouched.endMs = 42;
    std::string error;
    EXPECT_FALSE(campsim::ParseScenario(c.text, "bad.camp", &untouched, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "for:\n" << c.text << "got: " << error;
    EXPECT_EQ(untouched.endMs, 42u);
  }
}

TEST(ScenarioParser, AMissingFileIsAnErrorNamingIt) {
  campsim::Scenario s;
  std::string error;
  EXPECT_FALSE(campsim::LoadScenarioFile("/nonexistent/visit.camp", &s, &error));
  EXPECT_EQ(error.rfind("/nonexistent/visit.camp:0: expected a readable scenario file", 0), 0u)
      << error;
}

}  // namespace
