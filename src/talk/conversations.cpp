// The seven conversations, line by line. Speakers alternate in every one; "Greet" alone ends
// without the closing frame guard.

#include "talk/conversation.h"

namespace {

// The target's lines are spoken by the ped the conversation is held with, the others by the
// player's own ped.
constexpr Speaker T = Speaker::Target;
constexpr Speaker P = Speaker::PlayerPed;

// Array order is speaking order: ten lines, opened by the target and closed by the player. The
// numbers are speech variations, both ends of a range included, so LONG_TIME_RESPONSE_POS is heard
// as 3, 4 or 5 and never as 1 or 2.
constexpr ConversationStep kLongTimeSteps[] = {
    Random(T, "GREET_LONG_TIME", 1, 3),
    Random(P, "LONG_TIME_RESPONSE_POS", 3, 5),
    Random(T, "HOWS_IT_GOING", 1, 3),
    Random(P, "GOING_WELL_DOWN", 1, 3),
    Random(T, "GLAD_TO_HEAR_THAT", 1, 2),
    Fixed(P, "GREET_ABIGAIL_POSTMAR5_CONV1", 1),
    Random(T, "GOING_WELL", 1, 3),
    Random(P, "GREET_THIRD_GOOD_WEATHER_CONV", 2, 5),
    Random(T, "GREET_PLAYER_CAMPFIRE", 1, 3),
    Random(P, "PLAYER_FOLLOWS_INSTRUCTION", 1, 2),
};

// The longest of the scripts at seventeen lines, with the player both opening and closing it.
// GOING_WELL_BEAVER stands here twice with the same range, and each is drawn for itself, so both
// answers may come out alike.
constexpr ConversationStep kChatSteps[] = {
    Fixed(P, "GREET_UNCLE_SECOND_BEECHERS_CHILLING_CONV", 1),
    Fixed(T, "GREET_SECOND_RESPONSE_GENERAL_CONV", 2),
    Random(P, "GREET_SECOND_GLAD_TO_HEAR_THAT_CONV", 1, 6),
    Random(T, "GLAD_TO_HEAR_THAT_BEAVER", 1, 3),
    Random(P, "GREET_SECOND_GEN_RESPONSE_CONV", 1, 6),
    Fixed(T, "SORRY_TO_HEAR_THAT_BEAVER", 1),
    Fixed(P, "GREET_CHARLES_SECOND_BEECHERS_HORSE_CONV", 1),
    Random(T, "GOING_WELL", 1, 2),
    Fixed(P, "GREET_CHARLES_SECOND_BEECHERS_GENERAL_CONV", 1),
    Fixed(T, "GOING_WELL_ANNOYED", 2),
    Fixed(P, "GREET_ABIGAIL_SECOND_BEECHERS_WORKING_CONV", 1),
    Fixed(T, "GREET_SECOND_RESPONSE_WORKING_CONV_DOWN", 1),
    Fixed(P, "GREET_ABIGAIL_BCABICNV4_GREET", 1),
    Random(T, "GOING_WELL_BEAVER", 1, 3),
    Fixed(P, "GREET_ABIGAIL_BCABICNV5_GREET", 1),
    Random(T, "GOING_WELL_BEAVER", 1, 3),
    Fixed(P, "GREET_ABIGAIL_BCABICNV5_CLOSER", 1),
};

// Only two of the eight lines, both the target's, draw a variation. The player's four are fixed,
// so that side sounds the same at every playing.
constexpr ConversationStep kFlirtSteps[] = {
    Random(T, "PLAYER_STARING_BEAVER", 1, 2),
    Fixed(P, "GREET_SECOND_COMPLIMENT_CONV", 4),
    Fixed(T, "MINIGAME_COMPANION_WINNING_STREAK", 5),
    Fixed(P, "GREET_SECOND_PROSTITUTE_CONV", 3),
    Random(T, "PLAYER_STILL_DISMOUNTED_GNG2_RIDE1", 1, 2),
    Fixed(P, "GREET_ABIGAIL_CLOSER_POSTMAR5_CONV1", 1),
    Fixed(T, "INSULT_RESPONSE", 1),
    Fixed(P, "GREET_ABIGAIL_CLOSER_POSTFIN2_CONV3", 1),
};

// GREET_CHARLES_SECOND_BEECHERS_GENERAL_CONV is in the chat script too, there with variation 1 and
// here with 3. Name and variation together pick what is heard, so a change to one script does not
// carry over to the other.
constexpr ConversationStep kGoodbyeSteps[] = {
    Random(P, "GREET_THIRD_SO_ANYHOW_CONV", 1, 6),
    Random(T, "GENERIC_GOODBYE", 1, 3),
    Fixed(P, "GREET_CHARLES_SECOND_BEECHERS_GENERAL_CONV", 3),
    Fixed(T, "GREET_SECOND_RESPONSE_BEAVER_CONV_BEAVER", 1),
    Random(P, "GREET_THIRD_FAREWELL_TIMID_CONV", 1, 3),
    Fixed(T, "FFF_COMPANION_START", 4),
    Random(P, "MINIGAME_PLAYER_AMB_VOCALFX_FILLER", 1, 5),
    Random(T, "SCOUT_GOODBYE", 1, 4),
};

// SMALLTALK_J comes twice, fixed at 3 and then at 4. A random draw in their place could repeat one
// or turn their order round.
constexpr ConversationStep kEmpathySteps[] = {
    Random(P, "SMALLTALK_A", 1, 4),
    Random(T, "GOING_WELL_BEAVER", 1, 3),
    Fixed(P, "SMALLTALK_J", 3),
    Random(T, "SORRY_TO_HEAR_THAT", 1, 3),
    Fixed(P, "SMALLTALK_J", 4),
    Random(T, "SORRY_TO_HEAR_THAT_BEAVER", 1, 3),
    Fixed(P, "SMALLTALK_B", 1),
    Fixed(T, "GLAD_TO_HEAR_THAT", 1),
    Fixed(P, "SMALLTALK_E", 2),
    Fixed(T, "GREET_SADIE_SADCNV1_RESPONSE", 1),
    Fixed(P, "GREET_ABIGAIL_THIRD_FAREWELL_BEECHERS_WORKING_CONV", 1),
};

// The shortest script, six lines, and the only one in which every line is random. Two ranges start
// above 1: GREET_THIRD_HOWS_IT_GOING_GOOD_CONV at 4 and RELIEVED_REACT at 2.
constexpr ConversationStep kGreetSteps[] = {
    Random(P, "GREET_MED", 1, 6),
    Random(T, "GREET_JOHN", 1, 3),
    Random(P, "GREET_SECOND_HOWS_IT_GOING_CONV", 1, 6),
    Random(T, "GOING_WELL", 1, 3),
    Random(P, "GREET_THIRD_HOWS_IT_GOING_GOOD_CONV", 4, 6),
    Random(T, "RELIEVED_REACT", 2, 3),
};

// The numbers inside the names do not give the order: the line ending in CONV3 is spoken before
// the one ending in CONV2. Only the place in the array counts.
constexpr ConversationStep kSeduceSteps[] = {
    Random(P, "GREET_FLIRTY", 1, 3),
    Random(T, "GREET_JOHN_DOWN", 1, 3),
    Fixed(P, "GREET_ABIGAIL_THIRD_FAREWELL_PRONGHORN_GENERAL_CONV", 3),
    Fixed(T, "GREET_SADIE_IDLE_PREMUD3B_CONV3", 1),
    Fixed(P, "GREET_JACK_THIRD_INSULT_PRONGHORN_GENERAL_CONV", 2),
    Random(T, "KNOCKOUT_WARNING", 1, 2),
    Random(P, "LOITERSTAREFOLLOW_DEFUSE_FEMALE", 1, 3),
    Random(T, "LEAVE_ME", 1, 5),
    Fixed(P, "LOITERSTAREFOLLOW_ANTAGONIZE_FEMALE_CONV_PART1", 4),
    Fixed(T, "GREET_SADIE_IDLE_PREMUD3B_CONV2", 1),
    Random(P, "MINIGAME_PLAYER_AMB_REACTION_FRUSTRATED_LVL1", 1, 6),
    Random(T, "MINIGAME_COMPANION_LEAVE_VERY_BAD_GAME", 1, 3),
};

}  // namespace

// The ending is chosen here, apart from the steps. ClosingGuard suppresses the prompts once more
// after the last speaker falls silent.
const Conversation kLongTime = Script(kLongTimeSteps, Ending::ClosingGuard);
const Conversation kChat = Script(kChatSteps, Ending::ClosingGuard);
const Conversation kFlirt = Script(kFlirtSteps, Ending::ClosingGuard);
const Conversation kGoodbye = Script(kGoodbyeSteps, Ending::ClosingGuard);
const Conversation kEmpathy = Script(kEmpathySteps, Ending::ClosingGuard);
// Direct leaves out that last suppression, so prompts may show again as soon as the final wait is
// over.
const Conversation kGreet = Script(kGreetSteps, Ending::Direct);
const Conversation kSeduce = Script(kSeduceSteps, Ending::ClosingGuard);
