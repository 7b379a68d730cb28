// The default scenario's timeline read against the camp's rules: what each character does,
// in which order, with which outfit and walk targets, and the conversations the player has.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "default_run.h"

namespace {

using campsim::Actor;
using campsim::CampEvent;
using campsim::CampEventKind;

// Gives one event as a text line so that a whole routine can be compared as a list of strings.
// Coordinates are rounded to three decimals, so tiny float differences do not matter: a WalkTo to
// (-462.384, 2660.993, 325.924) becomes "walk -462.384 2660.993 325.924". An empty result means
// the event is no routine step, and Steps drops it.
std::string Step(const CampEvent& e) {
  char text[96];
  switch (e.kind) {
    case CampEventKind::Activity:
      return "activity " + e.text;
    case CampEventKind::Outfit:
      return "outfit " + e.text;
    // No position goes into this step, so a wander matches wherever it takes place.
    case CampEventKind::Wander:
      return "wander";
    case CampEventKind::WalkTo:
      std::snprintf(text, sizeof text, "walk %.3f %.3f %.3f", e.pos.x, e.pos.y, e.pos.z);
      return text;
    case CampEventKind::Placed:
      std::snprintf(text, sizeof text, "place %.3f %.3f %.3f", e.pos.x, e.pos.y, e.pos.z);
      return text;
    case CampEventKind::Faces:
      std::snprintf(text, sizeof text, "face %.3f", e.number);
      return text;
    // Spawns, spoken lines, prompts and the like end here and do not disturb the order of the
    // routine.
    default:
      return "";
  }
}

// The routine steps one character was seen taking, in order.
std::vector<std::string> Steps(Actor actor) {
  std::vector<std::string> steps;
  for (const CampEvent& e : DefaultRun().events) {
    // An event of another actor also becomes an empty string, so the one test for emptiness
    // filters by actor and by kind.
    std::string step = e.actor == actor ? Step(e) : "";
    if (!step.empty()) steps.push_back(step);
  }
  return steps;
}

// Expects `cycle` to follow `start` in the steps, then to repeat for as long as the run
// lasted (a last, cut-off cycle matching as far as it goes), at least `fullCycles` times.
void ExpectCycle(Actor actor, const std::vector<std::string>& start,
                 const std::vector<std::string>& cycle, size_t fullCycles) {
  std::vector<std::string> steps = Steps(actor);
  // The length is checked first because the loop below accepts any beginning of the pattern, even
  // no steps at all. Sadie has 2 set-up steps and 30 in her cycle, so two full cycles need at
  // least 2 + 2 * 30 = 62.
  ASSERT_GE(steps.size(), start.size() + fullCycles * cycle.size())
      << actor << " took too few steps";
  for (size_t i = 0; i < steps.size(); ++i) {
    // The start steps are used up first, then the index wraps around the cycle. For Sadie, step 32
    // gives (32 - 2) % 30 = 0, her first walk again. The cycle must not be empty, as the remainder
    // would then divide by zero.
    const std::string& expected =
        i < start.size() ? start[i] : cycle[(i - start.size()) % cycle.size()];
    // Stops at the first difference, since one missing or extra step shifts the ones after it and
    // would bury the cause in further failures.
    ASSERT_EQ(steps[i], expected) << actor << " step " << i;
  }
}

// Checked by itself, because the other tests here look only at events and would not report a
// recorded failure.
TEST(DefaultTimeline, RunsWithoutAFailureOfTheStandIn) { EXPECT_EQ(DefaultRunFailures(), 0u); }

TEST(DefaultTimeline, SadieGoesThroughHerTwelveStatesInOrder) {
  // Seen once at the start of the run and not part of the repeating cycle.
  const std::vector<std::string> setUp = {"outfit 0x6D4F0040",
                                          "activity CC_WORLD_HUMAN_CAMP_FIRE_STAND"};
  // The numbers at the side count states, not steps: one state can give up to four steps, and the
  // twelve together give 30. An outfit is expected even where it equals the one before, as in
  // states 5 and 6. State 10 ends with a walk to the very point where state 11 places her.
  const std::vector<std::string> cycle = {
      "walk -462.384 2660.993 325.924",  // 0
      "walk -606.221 2670.699 324.674",  // 1: point A
      "walk -522.002 2643.797 325.395",  // 2: point B
      "walk -589.916 2718.919 323.300",  // 3
      "walk -547.733 2706.439 319.729",  // 4
      "outfit 0xAA4A7076",               // 5
      "place -557.010 2706.640 320.420",
      "activity WORLD_HUMAN_BROOM_WORKING",
      "outfit 0xAA4A7076",  // 6
      "place -550.445 2707.604 321.267",
      "face 158.267",
      "activity WORLD_HUMAN_SIT_GROUND_READING_JOURNAL",
      "outfit 0x7B607286",  // 7
      "activity WORLD_HUMAN_SLEEP_GROUND_ARM",
      "outfit 0xAA4A7076",  // 8
      "place -552.769 2703.449 320.418",
      "face 235.881",
      "activity WORLD_HUMAN_WRITE_NOTEBOOK",
      "outfit 0xAA4A7076",  // 9
      "place -554.551 2704.240 320.417",
      "face 63.868",
      "activity WORLD_HUMAN_CLEAN_TABLE",
      "outfit 0x6D4F0040",  // 10
      "place -547.216 2702.034 319.498",
      "face 54.374",
      "walk -563.531 2691.660 319.743",
      "outfit 0x6D4F0040",  // 11: the coffee spot
      "place -563.531 2691.660 319.743",
      "face 240.871",
      "activity WORLD_HUMAN_COFFEE_DRINK",
  };
  ExpectCycle(Actor("Sadie"), setUp, cycle, 2);
}

TEST(DefaultTimeline, TheAnimalsGoThroughTheirCycles) {
  struct Case {
    Actor actor;
    std::vector<std::string> start;  // from the set-up
    std::vector<std::string> cycle;
    size_t fullCycles;
  };
  // The dog and the wolf start with the same activity that opens their cycle, so it is expected
  // twice in a row at the beginning. The horse has no start step, and its cycle both opens and
  // closes with a wander, so two come together at each wrap. The fewest steps accepted are 1 + 3 *
  // 8 = 25 for the dog, 1 + 2 * 6 = 13 for the wolf and 4 * 4 = 16 for the horse.
  const Case cases[] = {
      {Actor("the dog"),
       {"activity WORLD_ANIMAL_DOG_SITTING"},
       {"activity WORLD_ANIMAL_DOG_SITTING", "activity WORLD_ANIMAL_DOG_RESTING",
        "activity WORLD_ANIMAL_DOG_ROLL_GROUND", "walk -544.532 2672.095 319.160",
        "walk -589.103 2719.101 323.232", "walk -522.002 2643.797 325.395",
        "walk -606.221 2670.699 324.674", "walk -561.807 2688.073 319.578"},
       3},
      {Actor("the wolf"),
       {"activity WORLD_ANIMAL_WOLF_HOWLING"},
       {"activity WORLD_ANIMAL_WOLF_HOWLING", "activity WORLD_ANIMAL_WOLF_RESTING",
        "activity WORLD_ANIMAL_WOLF_HOWLING_SITTING", "activity WORLD_ANIMAL_WOLF_MARK_TERRITORY",
        "wander", "walk -637.462 2699.278 341.961"},
       2},
      {Actor("the horse"),
       {},
       {"wander", "walk -540.454 2700.656 319.298", "activity WORLD_ANIMAL_HORSE_RESTING_DOMESTIC",
        "wander"},
       4},
  };
  // A failed ASSERT inside ExpectCycle leaves just that call, so the remaining animals are still
  // checked.
  for (const Case& c : cases) ExpectCycle(c.actor, c.start, c.cycle, c.fullCycles);
}

// The shared timer: each of Sadie's timed activities comes at least a minute after the one
// before, as every step resets the timer they all wait on.
TEST(DefaultTimeline, SadiesTimedActivitiesAreAMinuteApart) {
  std::vector<uint64_t> starts;
  // Her other activities, such as the broom and the coffee, are not held to the minute, but they
  // still count as the activity before.
  const std::string timed[] = {"WORLD_HUMAN_SIT_GROUND_READING_JOURNAL",
                               "WORLD_HUMAN_SLEEP_GROUND_ARM", "WORLD_HUMAN_WRITE_NOTEBOOK",
                               "WORLD_HUMAN_CLEAN_TABLE"};
  uint64_t previous = 0;
  int checked = 0;
  for (const CampEvent& e : DefaultRun().events) {
    if (e.actor != Actor("Sadie") || e.kind != CampEventKind::Activity) continue;
    bool isTimed = std::find(std::begin(timed), std::end(timed), e.text) != std::end(timed);
    if (isTimed) {
      // The gap runs from start to start. If the broom work began at 100000 ms, the journal may
      // begin at 160000 ms at the earliest.
      EXPECT_GE(e.atMs - previous, 60000u) << e.text << " at " << e.atMs;
      ++checked;
    }
    // Set for untimed activities too. Otherwise the journal would be measured from the table
    // cleaning of the cycle before, and that long gap would hide a wait cut short.
    previous = e.atMs;
  }
  // Four timed activities in each of two cycles make 8. Without this, a run in which none took
  // place would pass.
  EXPECT_GE(checked, 8);
}

struct ConversationShape {
  const char* label;
  size_t lines;
  Actor firstSpeaker;
  const char* firstLine;
  const char* lastLine;
};
// Looked up by label, so the order of the rows is free; the order of play is checked separately at
// the end of the test. Speakers take turns, so an odd count such as Chat's 17 means the first
// speaker also has the last line.
const ConversationShape kConversations[] = {
    {"Long time", 10, Actor("Sadie"), "GREET_LONG_TIME", "PLAYER_FOLLOWS_INSTRUCTION"},
    {"Chat", 17, campsim::kPlayer, "GREET_UNCLE_SECOND_BEECHERS_CHILLING_CONV",
     "GREET_ABIGAIL_BCABICNV5_CLOSER"},
    {"Flirt", 8, Actor("Sadie"), "PLAYER_STARING_BEAVER", "GREET_ABIGAIL_CLOSER_POSTFIN2_CONV3"},
    {"Goodbye", 8, campsim::kPlayer, "GREET_THIRD_SO_ANYHOW_CONV", "SCOUT_GOODBYE"},
    {"Empathy", 11, campsim::kPlayer, "SMALLTALK_A",
     "GREET_ABIGAIL_THIRD_FAREWELL_BEECHERS_WORKING_CONV"},
    {"Greet", 6, campsim::kPlayer, "GREET_MED", "RELIEVED_REACT"},
    {"Seduce", 12, campsim::kPlayer, "GREET_FLIRTY", "MINIGAME_COMPANION_LEAVE_VERY_BAD_GAME"},
};

// Every conversation the player held for: its lines between its start and end, alternating
// between Sadie and the player, with the count, first speaker and ends of its script.
TEST(DefaultTimeline, EachConversationPlaysItsScript) {
  std::vector<std::string> played;
  const std::vector<CampEvent>& events = DefaultRun().events;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].kind != CampEventKind::ConversationStart) continue;
    const std::string& label = events[i].text;
    played.push_back(label);
    const ConversationShape* shape = nullptr;
    for (const ConversationShape& c : kConversations) {
      if (label == c.label) shape = &c;
    }
    // Must stop here for a label without a row, as the checks below read through the pointer.
    ASSERT_NE(shape, nullptr) << label;
    std::vector<const CampEvent*> lines;
    size_t j = i + 1;
    for (; j < events.size() && events[j].kind != CampEventKind::ConversationEnd; ++j) {
      if (events[j].kind == CampEventKind::Line) lines.push_back(&events[j]);
    }
    // Reaching the end of the events means no end event was found, and events[j] below would then
    // be out of range.
    ASSERT_LT(j, events.size()) << label << " never ended";
    EXPECT_EQ(events[j].text, label);
    EXPECT_EQ(events[j].number, shape->lines) << label;
    // Has to come before front() and back(), which need at least one line; each script in the
    // table has some.
    ASSERT_EQ(lines.size(), shape->lines) << label;
    EXPECT_EQ(lines.front()->text, shape->firstLine) << label;
    EXPECT_EQ(lines.back()->text, shape->lastLine) << label;
    for (size_t k = 0; k < lines.size(); ++k) {
      Actor other = shape->firstSpeaker == Actor("Sadie") ? campsim::kPlayer : Actor("Sadie");
      EXPECT_EQ(lines[k]->actor, k % 2 == 0 ? shape->firstSpeaker : other)
          << label << " line " << k + 1;
    }
  }
  const std::vector<std::string> all = {"Long time", "Chat",  "Flirt", "Goodbye",
                                        "Empathy",   "Greet", "Seduce"};
  EXPECT_EQ(played, all);
}

// Targeting Sadie shows all seven prompts on her, in order, each on its own control.
TEST(DefaultTimeline, TargetingSadieShowsTheSevenPrompts) {
  const std::vector<std::string> expected = {"Long time INPUT_CONTEXT_Y",
                                             "Chat INPUT_CONTEXT_A",
                                             "Flirt INPUT_LOOK_BEHIND",
                                             "Goodbye INPUT_SADDLE_TRANSFER",
                                             "Empathy INPUT_INTERACT_HORSE_BRUSH",
                                             "Greet INPUT_INTERACT_HORSE_FEED",
                                             "Seduce INPUT_FRONTEND_RIGHT_AXIS_Y"};
  std::vector<std::string> shown;
  // Stands for "not targeted yet". Only the first targeting replaces it, so later ones do not move
  // the moment the prompts are measured from.
  uint64_t targeted = UINT64_MAX;
  for (const CampEvent& e : DefaultRun().events) {
    if (e.kind == CampEventKind::PlayerAction && e.text == "targets sadie" &&
        targeted == UINT64_MAX) {
      targeted = e.atMs;
    }
    if (e.kind != CampEventKind::PromptShown) continue;
    EXPECT_EQ(e.actor, Actor("Sadie"));
    EXPECT_LE(e.atMs - targeted, 100u) << "a prompt appears at once on targeting";
    shown.push_back(e.text + " " + e.text2);
  }
  // The list covers the whole run, so a prompt shown a second time would make it longer than seven
  // and fail.
  EXPECT_EQ(shown, expected);
}

// The camp as it is built: four characters at their spawn points, five objects, two prop
// sets at the fire basin spot.
TEST(DefaultTimeline, TheCampIsBuiltOnce) {
  std::vector<std::string> built;
  char text[128];
  for (const CampEvent& e : DefaultRun().events) {
    if (e.kind == CampEventKind::PedSpawned) {
      // A character's line carries a fourth number from the event, while objects and prop sets
      // have just a name and a position.
      std::snprintf(text, sizeof text, "%s %.3f %.3f %.3f %.3f", e.actor.c_str(), e.pos.x, e.pos.y,
                    e.pos.z, e.number);
    } else if (e.kind == CampEventKind::ObjectPlaced || e.kind == CampEventKind::PropsetPlaced) {
      std::snprintf(text, sizeof text, "%s %.3f %.3f %.3f", e.text.c_str(), e.pos.x, e.pos.y,
                    e.pos.z);
    } else {
      continue;
    }
    built.push_back(text);
  }
  // Order counts as well as content, and events from the whole run are collected, so a camp built
  // again later would add entries and fail.
  const std::vector<std::string> expected = {
      "Sadie -559.336 2708.969 320.090 57.439",
      "the dog -561.807 2688.073 319.578 19.772",
      "the horse -540.454 2700.656 319.298 142.663",
      "the wolf -637.462 2699.278 341.961 230.117",
      "0x4D49B02E -550.842 2706.498 322.447",
      "0x4D49B02E -550.430 2708.624 316.927",
      "0xCD805356 -553.737 2710.140 319.456",
      "0x4F93FEB8 -551.129 2707.749 322.447",
      "0x00B19AC5 -559.010 2706.401 319.418",
      "pg_ambient_camp_add_central_firebasin01 -562.026 2690.778 319.661",
      "pg_ambient_camp_add_hangmix -562.026 2690.778 319.661",
  };
  EXPECT_EQ(built, expected);
}

}  // namespace
