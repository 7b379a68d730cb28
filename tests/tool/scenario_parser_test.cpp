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

// Each row pairs a text with whether it parses and the milliseconds it stands for. "1:02:03" is
// 3600000 + 120000 + 3000 = 3723000. The part after the dot is a decimal fraction of a second, not
// a count of milliseconds: ".5" is 500 and ".050" is 50. It needs one to three digits, so a bare
// dot and ".1234" are refused, as are 60 minutes, 60 seconds, a missing hour field and a trailing
// space.
TEST(GameTime, ParsesHoursMinutesSecondsAndMilliseconds) {
  struct Case {
    const char* text;
    bool valid;
    // Filler in the rows that do not parse; the loop compares it for valid texts alone.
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
    // What a refused text leaves in `ms` is not pinned down here, so callers should go by the
    // return value.
    if (c.valid) {
      EXPECT_EQ(ms, c.ms) << c.text;
    }
  }
  // The way back: 3723045 is 1 h (3600000), 2 min (120000), 3 s (3000) and 45 ms. The hour is
  // written without padding, minutes and seconds with two digits, and the milliseconds with three,
  // so 45 becomes ".045" and would parse back to the same time.
  EXPECT_EQ(campsim::FormatGameTime(3723045), "1:02:03.045");
}

// One file with every shape of line that does not act: a comment line, a comment after a value,
// and an empty line. None of them may change a value or upset the line numbers kept with the
// actions.
TEST(ScenarioParser, ReadsSettingsActionsAndEnd) {
  // One literal per line of the file, so the line numbers expected below can be counted off here.
  // Adding or removing a line above the first action shifts all of them.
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
  // ASSERT rather than EXPECT, because everything after this reads `s`, which a refused file would
  // not have filled.
  ASSERT_TRUE(campsim::ParseScenario(text, "visit.camp", CampCast(), &s, &error)) << error;
  EXPECT_EQ(s.settings.frameMs, 16u);
  // 4294960000 is 7296 below 2^32, so it fits in 32 unsigned bits but not in a signed int; the
  // start must survive the parse whole for a run to cross the rollover about seven seconds in.
  EXPECT_EQ(s.settings.clockStartMs, 4294960000ull);
  EXPECT_EQ(s.settings.speechFrames, 12);
  EXPECT_EQ(s.settings.outfitLoadFrames, 3);
  // The file sets the frames for outfits but not for models, so this is the default, and it shows
  // that one load setting does not spill into its neighbour.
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
  // Hold and Kill name no role in the file and come out with "nothing", the same role an explicit
  // `target nothing` gives, so the kind must be looked at first. The label is kept without its
  // quotes. The first two actions share one time, which is allowed, and stay in the order they
  // were written.
  const Expected expected[] = {
      {10000, ActionKind::Target, "sadie", "", 8},
      {10000, ActionKind::Hold, "nothing", "Long time", 9},
      {60000, ActionKind::Target, "other-sadie", "", 10},
      {120000, ActionKind::Kill, "nothing", "", 11},
      {180000, ActionKind::Remove, "wolf", "", 12},
      {240000, ActionKind::Target, "nothing", "", 13},
  };
  // The count is settled first: the loop runs over the parsed actions and indexes `expected` with
  // the same number, so an extra action would read past the table.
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
  // `text` is a std::string because one row holds a NUL byte; a plain C string would end there and
  // the junk behind it would never reach the parser.
  struct Case {
    std::string text;
    const char* message;
  };
  // Apart from the rows about the end itself, each file closes with a good end line. The parser
  // reports every error it finds, so leaving it out would add a second complaint about the missing
  // end. The rows on order and on the end mark the limits: an action may share the time of the one
  // before but not precede it, and the end must come after the last action and after 0 even when
  // there are no actions.
  const Case cases[] = {
      {"at 0:00:10 target sadie\nwait 5\nend 0:01:00\n",
       "bad.camp:2: expected a statement: set, settings, at, end or cast, got \"wait\""},
      {"at 5min target sadie\nend 0:01:00\n",
       "bad.camp:1: expected a game time H:MM:SS or H:MM:SS.mmm, got \"5min\""},
      {"at 0:00:10\nend 0:01:00\n",
       "bad.camp:1: expected an action: target, hold, kill, remove, load, reload, clock, "
       "weather, move or ride, got the end of the line"},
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
       "bad.camp:1: expected a setting name (clock, clock-runs, language, frame-ms, clock-start, "
       "speech-frames, model-load-frames, outfit-load-frames, propset-load-frames, walk-speed, "
       "loading-frames, respawn-ms, hour, ride-speed), got \"frame-rate\""},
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
  // The check on the message is a begins-with test: rfind with a start of 0 can match at index 0
  // only. A row may therefore stop short of the full text, as the one for the label "Hug" does.
  for (const Case& c : cases) {
    campsim::Scenario untouched;
    // A marker no row could produce: the ends in the table are 60000 or 0. If the parser wrote
    // into the caller's scenario before it had accepted the whole file, the 42 would be gone.
    untouched.endMs = 42;
    std::string error;
    EXPECT_FALSE(campsim::ParseScenario(c.text, "bad.camp", CampCast(), &untouched, &error))
        << c.text;
    // A message ending in a line end is the whole of the error; others are its beginning.
    EXPECT_EQ((error + "\n").rfind(c.message, 0), 0u) << "for:\n" << c.text << "got: " << error;
    EXPECT_EQ(untouched.endMs, 42u);
  }
}

// Covers the statements that act on the run itself or on a control, with the settings that go with
// them, and then what a file that sets none of this gets.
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
  // The scenario's name matters here beyond the error text: the settings file is taken relative to
  // its folder, so "moved_prompts.ini" comes back as "scenarios/moved_prompts.ini".
  ASSERT_TRUE(campsim::ParseScenario(text, "scenarios/moved.camp", CampCast(), &s, &error))
      << error;
  EXPECT_EQ(s.settings.loadingFrames, 90u);
  EXPECT_EQ(s.settings.respawnMs, 4000u);
  EXPECT_EQ(s.settingsFile, "scenarios/moved_prompts.ini");
  // The line of the settings statement is kept too, counted from 1 like the actions' lines.
  EXPECT_EQ(s.settingsLine, 3);
  struct Expected {
    ActionKind kind;
    const char* label;
    uint32_t forMs;
  };
  // For a held control the label field carries the control's name, where a held prompt has its
  // prompt text there; the kind tells which it is. The milliseconds belong to the held control,
  // and the other three kinds leave them at 0.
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
  // The same `s` is parsed into a second time, so these lines show more than the defaults: a file
  // that is accepted replaces the scenario as a whole. The 90 frames, the 4000 ms and the settings
  // file of the first text must not linger.
  EXPECT_EQ(s.settings.loadingFrames, 300u);
  EXPECT_EQ(s.settings.respawnMs, 10000u);
  EXPECT_EQ(s.settingsFile, "");
}

// The game's surroundings: its hour at the start and whether the clock runs, its language, and
// actions that jump the clock, change the weather and move the player. The weather hashes are
// the game's list's (data/game-names/weather.tsv).
TEST(ScenarioParser, ReadsTheClockTheWeatherTheLanguageAndThePlayersMoves) {
  // The game's hour and minute, whether its clock runs, the language as the number the game uses,
  // and the riding speed, as they stand after the row's text is read.
  struct SettingsCase {
    const char* text;
    int hour, minute;
    bool runs;
    int32_t language;
    float rideSpeed;
  };
  // The empty row gives the defaults: noon, a clock that stands still, language 0 and a riding
  // speed of 8. `set hour` also puts the minute at 0 and a later statement wins, so 6:45 followed
  // by hour 7 is 7:00, not 7:45. The language is the code's place, counted from 0, in the list
  // that the refusal message prints: en is 0, zh-tw 9, es-mx 11 and zh-cn 12.
  const SettingsCase settingsCases[] = {
      {"", 12, 0, false, 0, 8.0f},
      {"set hour 21\n", 21, 0, false, 0, 8.0f},
      {"set clock 4:05\nset clock-runs yes\n", 4, 5, true, 0, 8.0f},
      {"set clock 23:59\nset clock-runs no\nset language zh-tw\n", 23, 59, false, 9, 8.0f},
      {"set language en\nset ride-speed 12.5\n", 12, 0, false, 0, 12.5f},
      {"set language es-mx\n", 12, 0, false, 11, 8.0f},
      {"set language zh-cn\nset clock 0:00\n", 0, 0, false, 12, 8.0f},
      {"set clock 6:45\nset hour 7\n", 7, 0, false, 0, 8.0f},
  };
  for (const SettingsCase& c : settingsCases) {
    campsim::Scenario s;
    std::string error;
    // The `s` suffix makes the second operand a std::string; two plain C strings could not be
    // joined with +.
    ASSERT_TRUE(campsim::ParseScenario(c.text + "end 0:01:00\n"s, "x.camp", CampCast(), &s, &error))
        << c.text << error;
    EXPECT_EQ(s.settings.clockHour, c.hour) << c.text;
    EXPECT_EQ(s.settings.clockMinute, c.minute) << c.text;
    EXPECT_EQ(s.settings.clockRuns, c.runs) << c.text;
    EXPECT_EQ(s.settings.language, c.language) << c.text;
    EXPECT_FLOAT_EQ(s.settings.rideSpeed, c.rideSpeed) << c.text;
  }

  // Besides the plain forms, this has a weather name in small letters, a hash with a name in the
  // game's list, a hash without one, and coordinates that are negative, fractional and in exponent
  // form.
  const char* text =
      "at 0:00:10 clock 22:30\n"
      "at 0:00:20 weather THUNDERSTORM\n"
      "at 0:00:21 weather rain\n"
      "at 0:00:22 weather 0x614a1f91\n"
      "at 0:00:23 weather 0x1234\n"
      "at 0:00:30 move -552 2700.5 320\n"
      "at 0:00:40 ride 100 -2e3 0.25\n"
      "end 0:01:00\n";
  campsim::Scenario s;
  std::string error;
  ASSERT_TRUE(campsim::ParseScenario(text, "x.camp", CampCast(), &s, &error)) << error;
  // Fields a kind does not use are expected at their defaults, so a value that strays from one
  // kind into another shows up.
  struct Expected {
    ActionKind kind;
    int hour, minute;
    uint32_t weather;
    const char* label;
    sim::Vec3 place;
  };
  // The label is brought to one form however the weather was written: "rain" becomes "RAIN", and
  // the hash 0x614a1f91 becomes the name it belongs to, "SUNNY". A hash the list does not know is
  // accepted all the same and labelled with eight digits, so 0x1234 reads "0x00001234". The -2e3
  // of the ride is -2000.
  const Expected expected[] = {
      {ActionKind::Clock, 22, 30, 0, "", {}},
      {ActionKind::Weather, 0, 0, 0x7C1C4A13, "THUNDERSTORM", {}},
      {ActionKind::Weather, 0, 0, 0x54A69840, "RAIN", {}},
      {ActionKind::Weather, 0, 0, 0x614A1F91, "SUNNY", {}},
      {ActionKind::Weather, 0, 0, 0x00001234, "0x00001234", {}},
      {ActionKind::Move, 0, 0, 0, "", {-552.0f, 2700.5f, 320.0f}},
      {ActionKind::Ride, 0, 0, 0, "", {100.0f, -2000.0f, 0.25f}},
  };
  ASSERT_EQ(s.actions.size(), std::size(expected));
  for (size_t i = 0; i < s.actions.size(); ++i) {
    const campsim::Action& a = s.actions[i];
    EXPECT_EQ(a.kind, expected[i].kind) << i;
    EXPECT_EQ(a.hour, expected[i].hour) << i;
    EXPECT_EQ(a.minute, expected[i].minute) << i;
    EXPECT_EQ(a.weather, expected[i].weather) << i;
    EXPECT_EQ(a.label, expected[i].label) << i;
    // Exact comparison is fine for these coordinates: whole numbers, halves and quarters of this
    // size have exact float values, so no rounding comes in.
    EXPECT_EQ(a.place.x, expected[i].place.x) << i;
    EXPECT_EQ(a.place.y, expected[i].place.y) << i;
    EXPECT_EQ(a.place.z, expected[i].place.z) << i;
  }
}

// Each malformed statement of the surroundings is refused with its line and what was expected,
// and nothing of the file is run.
TEST(ScenarioParser, RefusesMalformedClockWeatherLanguageAndPlaces) {
  // The two long expectations several rows share. Adding a language to the parser changes this
  // text, and the order here is also the order of the language numbers.
  const std::string languages =
      "a language code of the game (en, fr, de, it, es, pt, pl, ru, ko, zh-tw, ja, es-mx, zh-cn)";
  const std::string place = "three numbers X Y Z, each from -100000 to 100000";
  // Strings rather than C strings, since many messages are put together from the shared texts
  // above.
  struct Case {
    std::string line;
    std::string message;
  };
  // Each message is a piece to be found somewhere in the error. That is why RAINY appears twice:
  // once for the start of the list of weather names and once for its end, with the names between
  // left out. Minutes need two digits, so 7:5 is refused although a one-digit hour is fine.
  // Language codes must match in case, unlike weather names. A hash has at most eight digits, and
  // 1e6 is a well-formed number refused for lying beyond 100000.
  const Case cases[] = {
      {"set hour 24", "a whole number from 0 to 23 for hour, got \"24\""},
      {"set hour 7.5", "a whole number from 0 to 23 for hour, got \"7.5\""},
      {"set clock 24:00", "a time of the game's day H:MM, from 0:00 to 23:59, got \"24:00\""},
      {"set clock 7:60", "a time of the game's day H:MM, from 0:00 to 23:59, got \"7:60\""},
      {"set clock 7:5", "a time of the game's day H:MM, from 0:00 to 23:59, got \"7:5\""},
      {"set clock 7", "a time of the game's day H:MM, from 0:00 to 23:59, got \"7\""},
      {"set clock", "a time of the game's day H:MM, from 0:00 to 23:59, got the end of the line"},
      {"set clock-runs true", "yes or no for clock-runs, got \"true\""},
      {"set language EN", languages + ", got \"EN\""},
      {"set language zh", languages + ", got \"zh\""},
      {"set ride-speed 0", "a number from 0.5 to 50 for ride-speed, got \"0\""},
      {"at 0:00:10 clock 25:00",
       "a time of the game's day H:MM, from 0:00 to 23:59, got \"25:00\""},
      {"at 0:00:10 clock 12:00:00",
       "a time of the game's day H:MM, from 0:00 to 23:59, got \"12:00:00\""},
      {"at 0:00:10 weather RAINY", "a weather type of the game (BLIZZARD, CLOUDS, DRIZZLE, FOG, "},
      {"at 0:00:10 weather RAINY", "WHITEOUT) or its hash 0xHHHHHHHH, got \"RAINY\""},
      {"at 0:00:10 weather", "or its hash 0xHHHHHHHH, got the end of the line"},
      {"at 0:00:10 weather RAIN SNOW", "or its hash 0xHHHHHHHH, got \"RAIN SNOW\""},
      {"at 0:00:10 weather 0x123456789", "or its hash 0xHHHHHHHH, got \"0x123456789\""},
      {"at 0:00:10 weather 0xRAIN", "or its hash 0xHHHHHHHH, got \"0xRAIN\""},
      {"at 0:00:10 move 1 2", place + ", got \"1 2\""},
      {"at 0:00:10 move 1 2 3 4", place + ", got \"1 2 3 4\""},
      {"at 0:00:10 ride 1 2 z", place + ", got \"1 2 z\""},
      {"at 0:00:10 ride 1 nan 3", place + ", got \"1 nan 3\""},
      {"at 0:00:10 ride 1 2 1e6", place + ", got \"1 2 1e6\""},
      {"at 0:00:10 move", place + ", got the end of the line"},
  };
  for (const Case& c : cases) {
    campsim::Scenario untouched;
    untouched.endMs = 42;
    std::string error;
    const std::string text = "# surroundings\n" + c.line + "\nend 0:01:00\n";
    EXPECT_FALSE(campsim::ParseScenario(text, "bad.camp", CampCast(), &untouched, &error))
        << c.line;
    // The place and the opening of the message are pinned at the very start of the error; the
    // row's own piece may then stand anywhere after it.
    EXPECT_EQ(error.rfind("bad.camp:2: expected ", 0), 0u) << c.line << "\ngot: " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.line << "\ngot: " << error;
    EXPECT_EQ(untouched.endMs, 42u);
  }
}

// The settings file is found beside the scenario, whatever folder that is in and however its
// path is written, unless the scenario gives an absolute path.
TEST(ScenarioParser, TheSettingsFileIsFoundBesideTheScenario) {
  // The path the scenario was opened by, its settings line, and the path that should come out.
  struct Case {
    const char* scenario;
    const char* line;
    const char* file;
  };
  // The name is put after the last separator of the scenario's path, which may be a slash or a
  // backslash; with no folder in the path it stays as it is. A leading slash or a drive letter
  // makes it absolute, and then the scenario's folder is left out. Quotes let a name hold spaces
  // and a '#'. Without them a '#' starts a comment even when it touches the name, so "camp.ini# no
  // space" gives "camp.ini".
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
    std::string message;
  };
  // An end line with a bad time still counts as the end: the line after it is refused for
  // following it, and no missing end is reported. In the last row the literals are split because a
  // hex escape swallows every hex digit that follows, so "\x7FELF" in one piece would take the E
  // into the number. The NUL there does not end the line: the text behind it is part of what is
  // reported. The quoted label shows that the offending text is repeated with its own quotes
  // inside the message's.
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
    // The whole text is compared, so this also fixes the order of the errors by line, one line end
    // between them, and none after the last.
    EXPECT_EQ(error, c.message) << c.what;
  }

  // 25 bad lines against a list that stops at 20. The good end line matters to the sum: without it
  // the missing end would be one more error, and the count in the closing line would no longer be
  // 25 - 20 = 5.
  std::string junk;
  for (int i = 0; i < 25; ++i) junk += "junk\n";
  junk += "end 0:01:00\n";
  campsim::Scenario s;
  std::string error;
  EXPECT_FALSE(campsim::ParseScenario(junk, "junk.camp", CampCast(), &s, &error));
  std::string expected;
  for (int line = 1; line <= 20; ++line) {
    expected += "junk.camp:" + std::to_string(line) +
                ": expected a statement: set, settings, at, end or cast, got \"junk\"\n";
  }
  // The closing line names the file but no line number, and like any last error it has no line end
  // after it.
  expected += "junk.camp: 5 more errors, not listed";
  EXPECT_EQ(error, expected);
}

// A file that cannot be read is said as such, not as a line of it.
TEST(ScenarioParser, AFileThatCannotBeReadIsSaidAsSuch) {
  // A folder that bears a scenario's name: it exists, so it must not be reported as missing, yet
  // it cannot be read as a file. Creating it again on a later run is no error.
  const std::string folder = ::testing::TempDir() + "scenario_parser_test_folder.camp";
  std::filesystem::create_directories(folder);
  struct Case {
    std::string path;
    std::string message;
  };
  // Two different failures with two different texts. Neither carries a line number, because no
  // line was read. The words after the last colon in the second are the system's own reason.
  const Case cases[] = {
      {"/nonexistent/visit.camp", "/nonexistent/visit.camp: no such scenario file"},
      {folder, folder + ": cannot read the scenario file: Is a directory"},
  };
  for (const Case& c : cases) {
    campsim::Scenario s;
    std::string error;
    EXPECT_FALSE(campsim::LoadScenarioFile(c.path, CampCast(), &s, &error));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
