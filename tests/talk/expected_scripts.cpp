/*
 * Holds the table that the talk tests measure the recorded game calls against. Fixed and Drawn
 * turn each spoken step into a range of variations, BuildScripts lays the steps out under their
 * prompts, and ExpectedScripts hands out the one finished table, which ScriptLabelled searches.
 * Tests and fixture pair row numbers with prompt handles, so the position of a row matters as much
 * as its content.
 */
#include "expected_scripts.h"

#include <cstdlib>
#include <cstring>

namespace talk {
namespace {

// T resolves to the tick's target and P to the player's ped when the fixture works out who speaks
// a line.
constexpr Who T = Who::Target;
constexpr Who P = Who::Player;

ExpectedLine Fixed(Who who, const char* line, int32_t variation) {
  return {who, line, false, variation, variation};
}
// Both ends are included, so 2, 5 accepts 2, 3, 4 and 5, and lo must not exceed hi.
// conversations_test.cpp asserts 39 drawn steps over the whole table, so turning a Fixed step into
// a Drawn one, or back, changes that count too.
ExpectedLine Drawn(Who who, const char* line, int32_t lo, int32_t hi) {
  return {who, line, true, lo, hi};
}

// Tests use row numbers directly, for example handles[1] for "Chat" and handles[5] for "Greet", so
// moving a row breaks them. Labels must stay unique because handles are looked up by label. A line
// name may repeat, as GOING_WELL_BEAVER does in "Chat", so a step is known by its position, not
// its name. The last field asks for one more frame guard between the final line and the enabling
// of the prompt; "Greet" alone goes without it.
std::vector<ExpectedScript> BuildScripts() {
  return {
      {"Long time",
       "INPUT_CONTEXT_Y",
       kPromptLongTime,
       {
           Drawn(T, "GREET_LONG_TIME", 1, 3),
           Drawn(P, "LONG_TIME_RESPONSE_POS", 3, 5),
           Drawn(T, "HOWS_IT_GOING", 1, 3),
           Drawn(P, "GOING_WELL_DOWN", 1, 3),
           Drawn(T, "GLAD_TO_HEAR_THAT", 1, 2),
           Fixed(P, "GREET_ABIGAIL_POSTMAR5_CONV1", 1),
           Drawn(T, "GOING_WELL", 1, 3),
           Drawn(P, "GREET_THIRD_GOOD_WEATHER_CONV", 2, 5),
           Drawn(T, "GREET_PLAYER_CAMPFIRE", 1, 3),
           Drawn(P, "PLAYER_FOLLOWS_INSTRUCTION", 1, 2),
       },
       true},
      {"Chat",
       "INPUT_CONTEXT_A",
       kPromptChat,
       {
           Fixed(P, "GREET_UNCLE_SECOND_BEECHERS_CHILLING_CONV", 1),
           Fixed(T, "GREET_SECOND_RESPONSE_GENERAL_CONV", 2),
           Drawn(P, "GREET_SECOND_GLAD_TO_HEAR_THAT_CONV", 1, 6),
           Drawn(T, "GLAD_TO_HEAR_THAT_BEAVER", 1, 3),
           Drawn(P, "GREET_SECOND_GEN_RESPONSE_CONV", 1, 6),
           Fixed(T, "SORRY_TO_HEAR_THAT_BEAVER", 1),
           Fixed(P, "GREET_CHARLES_SECOND_BEECHERS_HORSE_CONV", 1),
           Drawn(T, "GOING_WELL", 1, 2),
           Fixed(P, "GREET_CHARLES_SECOND_BEECHERS_GENERAL_CONV", 1),
           Fixed(T, "GOING_WELL_ANNOYED", 2),
           Fixed(P, "GREET_ABIGAIL_SECOND_BEECHERS_WORKING_CONV", 1),
           Fixed(T, "GREET_SECOND_RESPONSE_WORKING_CONV_DOWN", 1),
           Fixed(P, "GREET_ABIGAIL_BCABICNV4_GREET", 1),
           Drawn(T, "GOING_WELL_BEAVER", 1, 3),
           Fixed(P, "GREET_ABIGAIL_BCABICNV5_GREET", 1),
           Drawn(T, "GOING_WELL_BEAVER", 1, 3),
           Fixed(P, "GREET_ABIGAIL_BCABICNV5_CLOSER", 1),
       },
       true},
      {"Flirt",
       "INPUT_LOOK_BEHIND",
       kPromptFlirt,
       {
           Drawn(T, "PLAYER_STARING_BEAVER", 1, 2),
           Fixed(P, "GREET_SECOND_COMPLIMENT_CONV", 4),
           Fixed(T, "MINIGAME_COMPANION_WINNING_STREAK", 5),
           Fixed(P, "GREET_SECOND_PROSTITUTE_CONV", 3),
           Drawn(T, "PLAYER_STILL_DISMOUNTED_GNG2_RIDE1", 1, 2),
           Fixed(P, "GREET_ABIGAIL_CLOSER_POSTMAR5_CONV1", 1),
           Fixed(T, "INSULT_RESPONSE", 1),
           Fixed(P, "GREET_ABIGAIL_CLOSER_POSTFIN2_CONV3", 1),
       },
       true},
      {"Goodbye",
       "INPUT_SADDLE_TRANSFER",
       kPromptGoodbye,
       {
           Drawn(P, "GREET_THIRD_SO_ANYHOW_CONV", 1, 6),
           Drawn(T, "GENERIC_GOODBYE", 1, 3),
           Fixed(P, "GREET_CHARLES_SECOND_BEECHERS_GENERAL_CONV", 3),
           Fixed(T, "GREET_SECOND_RESPONSE_BEAVER_CONV_BEAVER", 1),
           Drawn(P, "GREET_THIRD_FAREWELL_TIMID_CONV", 1, 3),
           Fixed(T, "FFF_COMPANION_START", 4),
           Drawn(P, "MINIGAME_PLAYER_AMB_VOCALFX_FILLER", 1, 5),
           Drawn(T, "SCOUT_GOODBYE", 1, 4),
       },
       true},
      {"Empathy",
       "INPUT_INTERACT_HORSE_BRUSH",
       kPromptEmpathy,
       {
           Drawn(P, "SMALLTALK_A", 1, 4),
           Drawn(T, "GOING_WELL_BEAVER", 1, 3),
           Fixed(P, "SMALLTALK_J", 3),
           Drawn(T, "SORRY_TO_HEAR_THAT", 1, 3),
           Fixed(P, "SMALLTALK_J", 4),
           Drawn(T, "SORRY_TO_HEAR_THAT_BEAVER", 1, 3),
           Fixed(P, "SMALLTALK_B", 1),
           Fixed(T, "GLAD_TO_HEAR_THAT", 1),
           Fixed(P, "SMALLTALK_E", 2),
           Fixed(T, "GREET_SADIE_SADCNV1_RESPONSE", 1),
           Fixed(P, "GREET_ABIGAIL_THIRD_FAREWELL_BEECHERS_WORKING_CONV", 1),
       },
       true},
      {"Greet",
       "INPUT_INTERACT_HORSE_FEED",
       kPromptGreet,
       {
           Drawn(P, "GREET_MED", 1, 6),
           Drawn(T, "GREET_JOHN", 1, 3),
           Drawn(P, "GREET_SECOND_HOWS_IT_GOING_CONV", 1, 6),
           Drawn(T, "GOING_WELL", 1, 3),
           Drawn(P, "GREET_THIRD_HOWS_IT_GOING_GOOD_CONV", 4, 6),
           Drawn(T, "RELIEVED_REACT", 2, 3),
       },
       false},
      {"Seduce",
       "INPUT_FRONTEND_RIGHT_AXIS_Y",
       kPromptSeduce,
       {
           Drawn(P, "GREET_FLIRTY", 1, 3),
           Drawn(T, "GREET_JOHN_DOWN", 1, 3),
           Fixed(P, "GREET_ABIGAIL_THIRD_FAREWELL_PRONGHORN_GENERAL_CONV", 3),
           Fixed(T, "GREET_SADIE_IDLE_PREMUD3B_CONV3", 1),
           Fixed(P, "GREET_JACK_THIRD_INSULT_PRONGHORN_GENERAL_CONV", 2),
           Drawn(T, "KNOCKOUT_WARNING", 1, 2),
           Drawn(P, "LOITERSTAREFOLLOW_DEFUSE_FEMALE", 1, 3),
           Drawn(T, "LEAVE_ME", 1, 5),
           Fixed(P, "LOITERSTAREFOLLOW_ANTAGONIZE_FEMALE_CONV_PART1", 4),
           Fixed(T, "GREET_SADIE_IDLE_PREMUD3B_CONV2", 1),
           Drawn(P, "MINIGAME_PLAYER_AMB_REACTION_FRUSTRATED_LVL1", 1, 6),
           Drawn(T, "MINIGAME_COMPANION_LEAVE_VERY_BAD_GAME", 1, 3),
       },
       true},
  };
}

}  // namespace

// The table is built on the first call and never changes afterwards, so references to its rows
// stay valid for the whole run.
const std::vector<ExpectedScript>& ExpectedScripts() {
  static const std::vector<ExpectedScript> scripts = BuildScripts();
  return scripts;
}

// The label must match exactly, including case and spaces. The result is a reference, so there is
// no null to return for an unknown label.
const ExpectedScript& ScriptLabelled(const char* label) {
  for (const ExpectedScript& script : ExpectedScripts()) {
    // Compares the text, since equal literals in different source files need not share an address.
    if (std::strcmp(script.label, label) == 0) return script;
  }
  std::abort();  // a typo in a test, not a plugin fault
}

}  // namespace talk
