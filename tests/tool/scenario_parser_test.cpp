// Scenario files: what a well-formed file means, and how a malformed one is refused.

#include "sim/scenario/scenario_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "default_run.h"
#include "sim/scenario/game_time.h"

namespace {

using namespace std::string_literals;
using campsim::ActionKind;

// Checks both directions: text to milliseconds with ParseGameTime, and milliseconds back to text
// with FormatGameTime.
TEST(GameTime, ParsesHoursMinutesSecondsAndMilliseconds) {
  struct Case {
    const char* text;
    bool valid;
    uint64_t ms;
  };
  // 1:02:03 is 3600000 + 120000 + 3000 = 3723000 ms. The part after the dot is a decimal fraction,
  // so ".5" is 500 ms and ".050" is 50 ms; it needs one to three digits. Minutes and seconds stop
  // at 59, the hours may not be left out, and even one space after the time makes it invalid.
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
    // For a refused text the number is not looked at, so the zeros in those rows promise nothing
    // about what is left in it.
    if (c.valid) {
      EXPECT_EQ(ms, c.ms) << c.text;
    }
  }
  // The 45 ms left over are padded to three digits; "3.45" would read back as 450 ms.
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
  ASSERT_TRUE(campsim::ParseScenario(text, "visit.camp", CampCast(), &s, &error)) << error;
  EXPECT_EQ(s.settings.frameMs, 16u);
  // This is 7296 ms below 2^32 = 4294967296, so a run of ten minutes from here carries the clock
  // past what 32 bits hold.
  EXPECT_EQ(s.settings.clockStartMs, 4294960000ull);
  EXPECT_EQ(s.settings.speechFrames, 12);
  EXPECT_EQ(s.settings.outfitLoadFrames, 3);
  // The file does not set this one, so its default must come through.
  EXPECT_EQ(s.settings.modelLoadFrames, 0);
  EXPECT_FLOAT_EQ(s.settings.walkSpeed, 2.5f);
  EXPECT_EQ(s.endMs, 600000u);

  struct Expected {
    uint64_t atMs;
    ActionKind kind;
    const char* role;
    const char* label;
    int line;
  };
  // An action that takes no role in the file, such as a hold or a kill, still carries "nothing".
  // Its kind is what tells it from a real "target nothing", the last row.
  const Expected expected[] = {
      {10000, ActionKind::Target, "sadie", "", 8},
      {10000, ActionKind::Hold, "nothing", "Long time", 9},
      {60000, ActionKind::Target, "other-sadie", "", 10},
      {120000, ActionKind::Kill, "nothing", "", 11},
      {180000, ActionKind::Remove, "wolf", "", 12},
      {240000, ActionKind::Target, "nothing", "", 13},
  };
  // Stops on a wrong count, because the loop indexes expected by the number of actions parsed.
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
    // A std::string, since one text holds a NUL byte that would end a plain C string early.
    std::string text;
    // The beginning of the error is enough: rfind with position 0 finds the message only at the
    // very start. The check adds a line end to the error, so a message that itself ends in one
    // matches only if the reported line stops there.
    const char* message;
  };
  // A case that is not about the end line carries a good one, because a missing end is an error of
  // its own. Several values sit just outside a limit, such as 0 for frame-ms, which starts at 1,
  // and 600001 for a hold, which stops at 600000. Some texts are wrong only in their form: Chat
  // without its quotes, or a control name in small letters.
  const Case cases[] = {
      {"at 0:00:10 target sadie\nwait 5\nend 0:01:00\n",
       "bad.camp:2: expected a statement: set, settings, at, end or cast, got \"wait\""},
      {"at 5min target sadie\nend 0:01:00\n",
       "bad.camp:1: expected a game time H:MM:SS or H:MM:SS.mmm, got \"5min\""},
      {"at 0:00:10\nend 0:01:00\n",
       "bad.camp:1: expected an action: target, hold, kill, remove, load or reload, got the end "
       "of the line"},
      {"at 0:00:10 target cow\nend 0:01:00\n",
       "bad.camp:1: expected one of nothing, sadie, dog, horse, wolf, stranger, other-sadie, "
       "other-dog, other-horse, other-wolf, got \"cow\""},
      {"at 0:00:10 remove nothing\nend 0:01:00\n",
       "bad.camp:1: expected one of sadie, dog, horse, wolf, stranger, other-sadie, other-dog, "
       "other-horse, other-wolf, got \"nothing\""},
      {"at 0:00:10 hold Chat\nend 0:01:00\n",
       "bad.camp:1: expected a prompt label in double quotes: \"Long time\", \"Chat\", \"Flirt\", "
       "\"Goodbye\", \"Empathy\", \"Greet\", \"Seduce\", got \"Chat\""},
      {"at 0:00:10 hold \"Hug\"\nend 0:01:00\n", "bad.camp:1: expected a prompt label in double"},
      {"at 0:00:10 kill sadie\nend 0:01:00\n",
       "bad.camp:1: expected \"target\" or \"player\" after kill, got \"sadie\""},
      {"at 0:00:20 target sadie\nat 0:00:10 target nothing\nend 0:01:00\n",
       "bad.camp:2: expected a time no earlier than the action before (0:00:20.000), got "
       "\"0:00:10.000\""},
      {"set frame-rate 30\nend 0:01:00\n",
       "bad.camp:1: expected a setting name (frame-ms, clock-start, speech-frames, "
       "model-load-frames, outfit-load-frames, propset-load-frames, walk-speed, loading-frames, "
       "respawn-ms), got \"frame-rate\""},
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
      // The life events, holding a control, the settings file.
      {"at 0:00:10 kill player now\nend 0:01:00\n",
       "bad.camp:1: expected \"target\" or \"player\" after kill, got \"player now\""},
      {"at 0:00:10 load game\nend 0:01:00\n",
       "bad.camp:1: expected \"save\" after load, got \"game\""},
      {"at 0:00:10 reload\nend 0:01:00\n",
       "bad.camp:1: expected \"plugin\" after reload, got the end of the line"},
      {"at 0:00:10 hold control CONTEXT_A 500\nend 0:01:00\n",
       "bad.camp:1: expected a control name: INPUT_ and then capitals, digits and underscores, at "
       "most 64 in all, got \"CONTEXT_A\""},
      {"at 0:00:10 hold control INPUT_context_a 500\nend 0:01:00\n",
       "bad.camp:1: expected a control name: INPUT_ and then capitals, digits and underscores, at "
       "most 64 in all, got \"INPUT_context_a\""},
      {"at 0:00:10 hold control INPUT_\nend 0:01:00\n",
       "bad.camp:1: expected a control name: INPUT_ and then capitals"},
      {"at 0:00:10 hold control INPUT_AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA "
       "9\n"
       "end 0:01:00\n",
       "bad.camp:1: expected a control name: INPUT_ and then capitals"},
      {"at 0:00:10 hold control INPUT_CONTEXT_A\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 1 to 600000 for the milliseconds the control is "
       "held, got the end of the line"},
      {"at 0:00:10 hold control INPUT_CONTEXT_A 0\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 1 to 600000 for the milliseconds the control is "
       "held, got \"0\""},
      {"at 0:00:10 hold control INPUT_CONTEXT_A 2.5\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 1 to 600000 for the milliseconds"},
      {"at 0:00:10 hold control INPUT_CONTEXT_A 600001\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 1 to 600000 for the milliseconds"},
      {"at 0:00:10 hold control INPUT_CONTEXT_A 500 ms\nend 0:01:00\n",
       "bad.camp:1: expected the end of the line, got \"500 ms\""},
      {"set loading-frames -1\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 0 to 100000 for loading-frames, got \"-1\""},
      {"set respawn-ms 600001\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 0 to 600000 for respawn-ms, got \"600001\""},
      {"settings\nend 0:01:00\n",
       "bad.camp:1: expected the plugin's settings file after settings, got the end of the line"},
      {"settings \"\"\nend 0:01:00\n",
       "bad.camp:1: expected the plugin's settings file after settings, got \"\"\"\""},
      {"settings a.ini\n\nsettings b.ini\nend 0:01:00\n",
       "bad.camp:3: expected one settings line (the first is line 1), got \"settings b.ini\""},
      // Numbers that are no numbers: each would pass every comparison with the bounds or
      // stand for no speed at all.
      {"set walk-speed nan\nend 0:01:00\n",
       "bad.camp:1: expected a number from 0.1 to 100 for walk-speed, got \"nan\"\n"},
      {"set walk-speed -NAN\nend 0:01:00\n",
       "bad.camp:1: expected a number from 0.1 to 100 for walk-speed, got \"-NAN\"\n"},
      {"set walk-speed inf\nend 0:01:00\n",
       "bad.camp:1: expected a number from 0.1 to 100 for walk-speed, got \"inf\"\n"},
      {"set walk-speed infinity\nend 0:01:00\n",
       "bad.camp:1: expected a number from 0.1 to 100 for walk-speed, got \"infinity\"\n"},
      {"set walk-speed 2\x00junk\nend 0:01:00\n"s,
       "bad.camp:1: expected a number from 0.1 to 100 for walk-speed, got \"2\\x00junk\"\n"},
      {"set frame-ms nan\nend 0:01:00\n",
       "bad.camp:1: expected a whole number from 1 to 1000 for frame-ms, got \"nan\"\n"},
  };
  for (const Case& c : cases) {
    campsim::Scenario untouched;
    // A marker that none of the texts could produce, as their good end times are 0 or whole
    // minutes. If the parser filled in the caller's scenario before it had seen the errors, the 42
    // would be gone.
    untouched.endMs = 42;
    std::string error;
    EXPECT_FALSE(campsim::ParseScenario(c.text, "bad.camp", CampCast(), &untouched, &error))
        << c.text;
    // A message ending in a line end is the whole of the error; others are its beginning.
    EXPECT_EQ((error + "\n").rfind(c.message, 0), 0u) << "for:\n" << c.text << "got: " << error;
    EXPECT_EQ(untouched.endMs, 42u);
  }
}

TEST(ScenarioParser, ReadsLifeEventsControlHoldsAndTheirSettings) {
  const char* text =
      "set loading-frames 90\n"
      "set respawn-ms 4000\n"
      "settings moved_prompts.ini\n"
      "at 0:00:10 hold control INPUT_CONTEXT_A 2000\n"
      "at 0:01:00 kill player\n"
      "at 0:02:00 load save\n"
      "at 0:03:00 reload plugin\n"
      "end 0:04:00\n";
  campsim::Scenario s;
  std::string error;
  ASSERT_TRUE(campsim::ParseScenario(text, "scenarios/moved.camp", CampCast(), &s, &error))
      << error;
  EXPECT_EQ(s.settings.loadingFrames, 90u);
  EXPECT_EQ(s.settings.respawnMs, 4000u);
  // The folder of the scenario is put before the name, although the file itself says only
  // moved_prompts.ini.
  EXPECT_EQ(s.settingsFile, "scenarios/moved_prompts.ini");
  EXPECT_EQ(s.settingsLine, 3);
  struct Expected {
    ActionKind kind;
    const char* label;
    uint32_t forMs;
  };
  // For a held control the label carries the control's name and forMs the time it is held. The
  // other three leave both at their empty values.
  const Expected expected[] = {{ActionKind::HoldControl, "INPUT_CONTEXT_A", 2000},
                               {ActionKind::KillPlayer, "", 0},
                               {ActionKind::LoadSave, "", 0},
                               {ActionKind::ReloadPlugin, "", 0}};
  ASSERT_EQ(s.actions.size(), std::size(expected));
  for (size_t i = 0; i < s.actions.size(); ++i) {
    EXPECT_EQ(s.actions[i].kind, expected[i].kind) << i;
    EXPECT_EQ(s.actions[i].label, expected[i].label) << i;
    EXPECT_EQ(s.actions[i].forMs, expected[i].forMs) << i;
  }
  // Defaults when the file sets nothing.
  ASSERT_TRUE(campsim::ParseScenario("end 0:01:00\n", "x.camp", CampCast(), &s, &error)) << error;
  // The same scenario object was filled by the first text, with 90 and 4000 and a settings file.
  // Seeing the defaults now also shows that a successful parse replaces what was there instead of
  // adding to it.
  EXPECT_EQ(s.settings.loadingFrames, 300u);
  EXPECT_EQ(s.settings.respawnMs, 10000u);
  EXPECT_EQ(s.settingsFile, "");
}

// The settings file is found beside the scenario, whatever folder that is in and however its
// path is written, unless the scenario gives an absolute path.
TEST(ScenarioParser, TheSettingsFileIsFoundBesideTheScenario) {
  struct Case {
    const char* scenario;
    const char* line;
    const char* file;
  };
  // A scenario without a folder gives the bare file name. Both kinds of slash separate folders,
  // and a path with a drive letter counts as absolute like one that starts with a slash, whatever
  // system the test runs on. Quotes allow spaces and a # in the name; outside them a # starts a
  // comment even with no space before it.
  const Case cases[] = {
      {"scenarios/a.camp", "settings moved.ini", "scenarios/moved.ini"},
      {"a.camp", "settings moved.ini", "moved.ini"},
      {"/srv/camp/a.camp", "settings ini/moved.ini", "/srv/camp/ini/moved.ini"},
      {"/srv/camp/a.camp", "settings /etc/moved.ini", "/etc/moved.ini"},
      {"/srv/camp/a.camp", "settings \"my settings.ini\"", "/srv/camp/my settings.ini"},
      {"/srv/camp/a.camp", "settings \"camp #2.ini\"  # the second camp", "/srv/camp/camp #2.ini"},
      {"/srv/camp/a.camp", "settings camp.ini# no space before the comment", "/srv/camp/camp.ini"},
      {"Z:\\camp\\a.camp", "settings moved.ini", "Z:\\camp\\moved.ini"},
      {"Z:\\camp\\a.camp", "settings C:\\moved.ini", "C:\\moved.ini"},
  };
  for (const Case& c : cases) {
    campsim::Scenario s;
    std::string error;
    // The test creates none of these files, so the parse has to succeed on the path alone, without
    // needing the settings file to exist.
    ASSERT_TRUE(campsim::ParseScenario(std::string(c.line) + "\nend 0:01:00\n", c.scenario,
                                       CampCast(), &s, &error))
        << error;
    EXPECT_EQ(s.settingsFile, c.file) << c.scenario << " " << c.line;
  }
}

// One reading lists every error of the file, each with its line, so a writer mends them all at
// once; bytes a terminal cannot show are escaped; a file of junk is listed up to a bound.
TEST(ScenarioParser, ListsEveryErrorOfAFileEachWithItsLine) {
  struct Case {
    const char* what;
    std::string text;
    // The whole error text, unlike the messages of the malformed-line test, which may be just its
    // beginning.
    std::string message;
  };
  const Case cases[] = {
      {"three lines at fault, the rest taken",
       "set frame-ms 0\n"
       "at 0:00:10 target sadie\n"
       "at 0:00:20 target cow\n"
       "set walk-speed nan\n"
       "end 0:01:00\n",
       "bad.camp:1: expected a whole number from 1 to 1000 for frame-ms, got \"0\"\n"
       "bad.camp:3: expected one of nothing, sadie, dog, horse, wolf, stranger, other-sadie, "
       "other-dog, other-horse, other-wolf, got \"cow\"\n"
       "bad.camp:4: expected a number from 0.1 to 100 for walk-speed, got \"nan\""},
      {"a bad end line is still the end, and nothing else is missing",
       "end soon\nat 0:00:10 target sadie\n",
       "bad.camp:1: expected a game time H:MM:SS or H:MM:SS.mmm, got \"soon\"\n"
       "bad.camp:2: expected nothing after the end line 1, got \"at 0:00:10 target sadie\""},
      {"no end line, after a bad one", "wait 5\n",
       "bad.camp:1: expected a statement: set, settings, at, end or cast, got \"wait\"\n"
       "bad.camp: expected an \"end H:MM:SS\" line, got the end of the file"},
      {"control bytes, a NUL and bytes that are no UTF-8 are escaped; UTF-8 is kept",
       "\x7F"
       "ELF\x02\x01\x01\n"
       "at 0:00:10 hold \"Ch\xC3\xA9t\"\n"
       "set frame-ms 3\x00"
       "3\n"
       "\xFF\xFE"
       "e\x1B[2J\n"
       "end 0:01:00\n"s,
       "bad.camp:1: expected a statement: set, settings, at, end or cast, got "
       "\"\\x7FELF\\x02\\x01\\x01\"\n"
       "bad.camp:2: expected a prompt label in double quotes: \"Long time\", \"Chat\", \"Flirt\", "
       "\"Goodbye\", \"Empathy\", \"Greet\", \"Seduce\", got \"\"Ch\xC3\xA9t\"\"\n"
       "bad.camp:3: expected a whole number from 1 to 1000 for frame-ms, got \"3\\x003\"\n"
       "bad.camp:4: expected a statement: set, settings, at, end or cast, got "
       "\"\\xFF\\xFEe\\x1B[2J\""},
  };
  for (const Case& c : cases) {
    campsim::Scenario s;
    std::string error;
    EXPECT_FALSE(campsim::ParseScenario(c.text, "bad.camp", CampCast(), &s, &error)) << c.what;
    // Errors are joined by line ends, with none after the last, so one extra or missing error
    // fails the comparison.
    EXPECT_EQ(error, c.message) << c.what;
  }

  // Twenty-five bad lines are five more than the parser lists one by one.
  std::string junk;
  for (int i = 0; i < 25; ++i) junk += "junk\n";
  // Without this line the missing end would be one more error, and the count at the bottom would
  // be 6 instead of 5.
  junk += "end 0:01:00\n";
  campsim::Scenario s;
  std::string error;
  EXPECT_FALSE(campsim::ParseScenario(junk, "junk.camp", CampCast(), &s, &error));
  std::string expected;
  // Lines are counted from 1, and the first twenty are the ones listed, in file order.
  for (int line = 1; line <= 20; ++line) {
    expected += "junk.camp:" + std::to_string(line) +
                ": expected a statement: set, settings, at, end or cast, got \"junk\"\n";
  }
  expected += "junk.camp: 5 more errors, not listed";
  EXPECT_EQ(error, expected);
}

// A file that cannot be read is said as such, not as a line of it.
TEST(ScenarioParser, AFileThatCannotBeReadIsSaidAsSuch) {
  // A folder with a scenario's name exists but cannot be read as a file, which sets it apart from
  // a path that is not there at all.
  const std::string folder = ::testing::TempDir() + "scenario_parser_test_folder.camp";
  // Does not fail if the folder is left from an earlier run, so the test can be repeated.
  std::filesystem::create_directories(folder);
  struct Case {
    std::string path;
    std::string message;
  };
  // Neither message has a line number, as no line was read. The second passes on the system's own
  // reason, here the Linux wording for reading a folder as a file.
  const Case cases[] = {
      {"/nonexistent/visit.camp", "/nonexistent/visit.camp: no such scenario file"},
      {folder, folder + ": cannot read the scenario file: Is a directory"},
  };
  for (const Case& c : cases) {
    campsim::Scenario s;
    std::string error;
    EXPECT_FALSE(campsim::LoadScenarioFile(c.path, CampCast(), &s, &error));
    // Compared in full, so complaints from the parser, such as a missing end line, may not follow
    // the message about the file.
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
