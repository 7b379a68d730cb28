/*
 * Holds one complete scene as constant tables and copies it into the two definitions the caller
 * passes in. Small constexpr builders make the rows for steps, states and spoken lines, and
 * FillBuiltInCamp clears both definitions and then fills them from the tables. The parts refer to
 * each other by position: steps and routines name a character by its index, a state names the next
 * by its row, and a prompt shares its index with its conversation. Reordering rows or calls
 * therefore changes what those numbers mean.
 */
#include "script/built_in_camp.h"

#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

// --- Steps and states as rows ---

constexpr SceneAction WalkTo(Vector3 point) { return {.kind = ActionKind::WalkTo, .point = point}; }
// Like its neighbours, this names just the kind and the fields that belong to it; the designated
// initialisers leave the other fields at their defaults.
constexpr SceneAction Outfit(Hash outfit) { return {.kind = ActionKind::Outfit, .outfit = outfit}; }
constexpr SceneAction PlaceAt(Vector3 point) {
  return {.kind = ActionKind::PlaceAt, .point = point};
}
constexpr SceneAction Face(float heading) { return {.kind = ActionKind::Face, .heading = heading}; }
constexpr SceneAction Ground() { return {.kind = ActionKind::Ground}; }
constexpr SceneAction Wait(uint32_t ms) { return {.kind = ActionKind::Wait, .waitMs = ms}; }
constexpr SceneAction TaskScenario(const char* name) {
  return {.kind = ActionKind::TaskScenario, .text = name};
}
constexpr SceneAction Wander() { return {.kind = ActionKind::Wander}; }
constexpr SceneAction ConfigFlag(int32_t flag, int32_t value) {
  return {.kind = ActionKind::ConfigFlag, .flag = flag, .value = value};
}
constexpr SceneAction PromptName(const char* name) {
  return {.kind = ActionKind::PromptName, .text = name};
}
constexpr SceneAction Wild(int32_t value) { return {.kind = ActionKind::Wild, .value = value}; }
constexpr SceneAction Variation(int32_t value) {
  return {.kind = ActionKind::Variation, .value = value};
}
// A set-up step acts on the character of that index.
constexpr SceneAction On(int8_t character, SceneAction action) {
  // The parameter is a copy, so the step passed in is not changed. Routine steps do without On,
  // since AddRoutine names the character for the whole routine.
  action.character = character;
  return action;
}

// The three values are the kind, the milliseconds for Due and the point for Arrived; a condition
// leaves what it does not use at zero.
constexpr StateCondition Always() { return {Condition::Always, 0, {}}; }
constexpr StateCondition Due(uint32_t ms) { return {Condition::Due, ms, {}}; }
constexpr StateCondition ArrivedAt(Vector3 point) { return {Condition::Arrived, 0, point}; }

// Packs a list of any length into the state's fixed array and counts it; an empty list is allowed
// and gives a state that just moves on. The tables below are constexpr, so a list too long for the
// array stops the build instead of writing past its end. next is a row number in the same table.
constexpr RoutineState State(StateCondition when, std::initializer_list<SceneAction> actions,
                             int32_t next, Timer timer) {
  RoutineState state{};
  state.when = when;
  for (const SceneAction& action : actions) state.actions[state.actionCount++] = action;
  state.next = next;
  state.timer = timer;
  return state;
}
// In the tables below, each state whose next one waits on Due resets the timer, so that the wait
// starts afresh. kKeep stands only where the next state waits for an arrival.
constexpr Timer kReset = Timer::Reset;
constexpr Timer kKeep = Timer::Unchanged;

// --- The camp's places ---

enum Character : int8_t { kSadie, kDog, kHorse, kWolf };

// Sadie and the dog both pass these two points, Sadie from A to B and the dog from B to A, so
// moving one changes both routes.
constexpr Vector3 kPointA = Point(-606.221f, 2670.699f, 324.674f);
constexpr Vector3 kPointB = Point(-522.002f, 2643.797f, 325.395f);
// Where the characters spawn. The dog, the horse and the wolf also walk back to theirs within
// their routines, while Sadie's cycle ends at the coffee spot.
constexpr Vector3 kSadieHome = Point(-559.336f, 2708.969f, 320.090f);
constexpr Vector3 kDogHome = Point(-561.807f, 2688.073f, 319.578f);
constexpr Vector3 kHorseHome = Point(-540.454f, 2700.656f, 319.298f);
constexpr Vector3 kWolfHome = Point(-637.462f, 2699.278f, 341.961f);

// Sadie gets the camp outfit in set-up, the work outfit in states 5 and 6, the sleep outfit in 7,
// the work outfit again in 8 and 9, and the camp outfit in 10 and 11. State 0 changes nothing, so
// each new cycle starts in the camp outfit.
constexpr Hash kWorkOutfit = 0xAA4A7076;
constexpr Hash kSleepOutfit = 0x7B607286;
constexpr Hash kCampOutfit = 0x6D4F0040;

constexpr Hash kRequestedLayers[] = {0xEBD216BD, 0x9E6F346F, 0xD3EEA4B6, 0x37541D54};
constexpr Hash kRemovedLayers[] = {0xECBD7ABF, 0x78E9D3FC, 0x44B4F9BD};

// These steps belong to the horse's own definition and so need no On. Flag 130 is set here for the
// horse, and in kSetup for Sadie and the dog.
constexpr SceneAction kHorseOnSpawn[] = {Wild(1), Variation(0), ConfigFlag(130, 0), Ground()};

constexpr ObjectDefinition kObjects[] = {
    {0x4D49B02E, Point(-550.842f, 2706.498f, 322.447f), 0.0f},
    {0x4D49B02E, Point(-550.430f, 2708.624f, 316.927f), 0.0f},
    {0xCD805356, Point(-553.737f, 2710.140f, 319.456f), -32.0f},
    {0x4F93FEB8, Point(-551.129f, 2707.749f, 322.447f), -32.0f},
    {0x00B19AC5, Point(-559.010f, 2706.401f, 319.418f), 56.75f},
};

// Both propsets are placed at this one point, so they move together.
constexpr Vector3 kPropsetPosition = Point(-562.026f, 2690.778f, 319.661f);

// Flags, the outfit and the names come first. Then Sadie, the dog and the wolf start their
// scenarios one after another, each after a wait of 2000 ms, 6000 ms in all. The two animals are
// grounded just before theirs. The horse gets no scenario here; its routine gives it something to
// do from its first state.
constexpr SceneAction kSetup[] = {
    On(kSadie, ConfigFlag(130, 0)),
    On(kDog, ConfigFlag(130, 0)),
    On(kSadie, Outfit(kCampOutfit)),
    On(kSadie, PromptName("Sadie")),
    On(kDog, PromptName("Jake")),
    On(kHorse, PromptName("Hera")),
    Wait(2000),
    On(kSadie, TaskScenario("CC_WORLD_HUMAN_CAMP_FIRE_STAND")),
    Wait(2000),
    On(kDog, Ground()),
    On(kDog, TaskScenario("WORLD_ANIMAL_DOG_SITTING")),
    Wait(2000),
    On(kWolf, Ground()),
    On(kWolf, TaskScenario("WORLD_ANIMAL_WOLF_HOWLING")),
};

// --- The routines ---

constexpr Vector3 kFirstWalkTarget = Point(-462.384f, 2660.993f, 325.924f);
// A walk target stands twice in a routine, in the WalkTo of one state and in the ArrivedAt of the
// next. Using one constant for both keeps a state from waiting for a place nobody was sent to.
constexpr Vector3 kThirdWalkTarget = Point(-589.916f, 2718.919f, 323.300f);
constexpr Vector3 kFourthWalkTarget = Point(-547.733f, 2706.439f, 319.729f);
// Used three times: as the target of the walk, as the arrival test and as the exact place to put
// her before the scenario starts.
constexpr Vector3 kCoffeeSpot = Point(-563.531f, 2691.660f, 319.743f);

// A ring of twelve states, 0 to 11 and back to 0. State 0 waits a minute and sends her to the
// first target; state 1 waits until she is there and sends her on to A, and so on up to state 5.
// From there she is mostly placed at each spot instead of walking. State 7 has no PlaceAt, so she
// sleeps where state 6 put her. Inserting a row shifts the ones after it, and their next numbers
// must follow.
constexpr RoutineState kSadieStates[] = {
    State(Due(60000), {WalkTo(kFirstWalkTarget)}, 1, kReset),
    State(ArrivedAt(kFirstWalkTarget), {WalkTo(kPointA)}, 2, kKeep),
    State(ArrivedAt(kPointA), {WalkTo(kPointB)}, 3, kKeep),
    State(ArrivedAt(kPointB), {WalkTo(kThirdWalkTarget)}, 4, kKeep),
    State(ArrivedAt(kThirdWalkTarget), {WalkTo(kFourthWalkTarget)}, 5, kKeep),
    State(ArrivedAt(kFourthWalkTarget),
          {Outfit(kWorkOutfit), PlaceAt(Point(-557.010f, 2706.640f, 320.420f)), Ground(),
           TaskScenario("WORLD_HUMAN_BROOM_WORKING")},
          6, kReset),
    State(Due(60000),
          {Outfit(kWorkOutfit), PlaceAt(Point(-550.445f, 2707.604f, 321.267f)), Face(158.267f),
           Wait(2000), TaskScenario("WORLD_HUMAN_SIT_GROUND_READING_JOURNAL")},
          7, kReset),
    State(Due(60000), {Outfit(kSleepOutfit), TaskScenario("WORLD_HUMAN_SLEEP_GROUND_ARM")}, 8,
          kReset),
    State(Due(60000),
          {Outfit(kWorkOutfit), PlaceAt(Point(-552.769f, 2703.449f, 320.418f)), Face(235.881f),
           Ground(), Wait(2000), TaskScenario("WORLD_HUMAN_WRITE_NOTEBOOK")},
          9, kReset),
    State(Due(60000),
          {Outfit(kWorkOutfit), PlaceAt(Point(-554.551f, 2704.240f, 320.417f)), Face(63.868f),
           Ground(), TaskScenario("WORLD_HUMAN_CLEAN_TABLE")},
          10, kReset),
    State(Due(60000),
          {Outfit(kCampOutfit), PlaceAt(Point(-547.216f, 2702.034f, 319.498f)), Face(54.374f),
           Ground(), Wait(2000), WalkTo(kCoffeeSpot)},
          11, kReset),
    // The minute's wait comes after the scenario has started and before the step moves on.
    State(ArrivedAt(kCoffeeSpot),
          {Outfit(kCampOutfit), PlaceAt(kCoffeeSpot), Face(240.871f), Ground(),
           TaskScenario("WORLD_HUMAN_COFFEE_DRINK"), Wait(60000)},
          0, kReset),
};

// The dog's route runs through these two points, then B, A and home.
constexpr Vector3 kDogFirstWalkTarget = Point(-544.532f, 2672.095f, 319.160f);
constexpr Vector3 kDogSecondWalkTarget = Point(-589.103f, 2719.101f, 323.232f);

// Three poses, held for 60, 60 and 30 seconds, come before the walk in state 3. State 8 has no
// steps: it holds the ring open until the dog is home, so that state 0 does not make it sit down
// on the way.
constexpr RoutineState kDogStates[] = {
    State(Always(), {TaskScenario("WORLD_ANIMAL_DOG_SITTING")}, 1, kReset),
    State(Due(60000), {TaskScenario("WORLD_ANIMAL_DOG_RESTING")}, 2, kReset),
    State(Due(60000), {TaskScenario("WORLD_ANIMAL_DOG_ROLL_GROUND")}, 3, kReset),
    State(Due(30000), {WalkTo(kDogFirstWalkTarget)}, 4, kReset),
    State(ArrivedAt(kDogFirstWalkTarget), {WalkTo(kDogSecondWalkTarget)}, 5, kKeep),
    State(ArrivedAt(kDogSecondWalkTarget), {WalkTo(kPointB)}, 6, kKeep),
    State(ArrivedAt(kPointB), {WalkTo(kPointA)}, 7, kKeep),
    State(ArrivedAt(kPointA), {WalkTo(kDogHome)}, 8, kKeep),
    State(ArrivedAt(kDogHome), {}, 0, kReset),
};

// The waits add up to 370 seconds before the wolf is sent home: three of 60, one of 30 and one of
// 160. Wandering has no point to arrive at, so the 160 seconds in state 5 are what ends it. State
// 6 then waits for the arrival before the howling starts again.
constexpr RoutineState kWolfStates[] = {
    State(Always(), {Wait(2000), TaskScenario("WORLD_ANIMAL_WOLF_HOWLING")}, 1, kReset),
    State(Due(60000), {TaskScenario("WORLD_ANIMAL_WOLF_RESTING")}, 2, kReset),
    State(Due(60000), {TaskScenario("WORLD_ANIMAL_WOLF_HOWLING_SITTING")}, 3, kReset),
    State(Due(60000), {TaskScenario("WORLD_ANIMAL_WOLF_MARK_TERRITORY")}, 4, kReset),
    State(Due(30000), {Wander()}, 5, kReset),
    State(Due(160000), {WalkTo(kWolfHome)}, 6, kReset),
    State(ArrivedAt(kWolfHome), {}, 0, kReset),
};

// The horse is told to wander in two ticks running at the turn of its cycle: state 3, then
// state 0 at once.
constexpr RoutineState kHorseStates[] = {
    State(Always(), {Wander()}, 1, kReset),
    State(Due(60000), {WalkTo(kHorseHome)}, 2, kReset),
    State(ArrivedAt(kHorseHome), {TaskScenario("WORLD_ANIMAL_HORSE_RESTING_DOMESTIC")}, 3, kReset),
    State(Due(120000), {Wander()}, 0, kReset),
};

// --- The conversations ---

constexpr Speaker T = Speaker::Target;
constexpr Speaker P = Speaker::PlayerPed;
// The values go by position: speaker, line name, random, low and high. A single variation fills
// both ends, so Fixed with 4 gives false, 4, 4, the same form ReadVariation makes of a plain
// number in a scene file.
constexpr ConversationLine Fixed(Speaker speaker, const char* line, int32_t variation) {
  return {speaker, line, false, variation, variation};
}
// Random with 1 and 3 gives true, 1, 3. The order is not checked here as it is for a scene file,
// so a row must put the lower number first.
constexpr ConversationLine Random(Speaker speaker, const char* line, int32_t lo, int32_t hi) {
  return {speaker, line, true, lo, hi};
}

// The speakers take turns line by line in each of the seven tables. The target opens this one and
// kFlirt; the player opens the other five.
constexpr ConversationLine kLongTime[] = {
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

// With 17 rows this is the longest table, so the line array of ConversationDefinition must have
// room for at least that many. The player has both the first and the last word.
constexpr ConversationLine kChat[] = {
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

constexpr ConversationLine kFlirt[] = {
    Random(T, "PLAYER_STARING_BEAVER", 1, 2),
    Fixed(P, "GREET_SECOND_COMPLIMENT_CONV", 4),
    Fixed(T, "MINIGAME_COMPANION_WINNING_STREAK", 5),
    Fixed(P, "GREET_SECOND_PROSTITUTE_CONV", 3),
    Random(T, "PLAYER_STILL_DISMOUNTED_GNG2_RIDE1", 1, 2),
    Fixed(P, "GREET_ABIGAIL_CLOSER_POSTMAR5_CONV1", 1),
    Fixed(T, "INSULT_RESPONSE", 1),
    Fixed(P, "GREET_ABIGAIL_CLOSER_POSTFIN2_CONV3", 1),
};

constexpr ConversationLine kGoodbye[] = {
    Random(P, "GREET_THIRD_SO_ANYHOW_CONV", 1, 6),
    Random(T, "GENERIC_GOODBYE", 1, 3),
    Fixed(P, "GREET_CHARLES_SECOND_BEECHERS_GENERAL_CONV", 3),
    Fixed(T, "GREET_SECOND_RESPONSE_BEAVER_CONV_BEAVER", 1),
    Random(P, "GREET_THIRD_FAREWELL_TIMID_CONV", 1, 3),
    Fixed(T, "FFF_COMPANION_START", 4),
    Random(P, "MINIGAME_PLAYER_AMB_VOCALFX_FILLER", 1, 5),
    Random(T, "SCOUT_GOODBYE", 1, 4),
};

// SMALLTALK_J stands here twice, fixed at 3 and then at 4, so the two never sound the same; two
// random draws could.
constexpr ConversationLine kEmpathy[] = {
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

// A range need not start at 1: the fifth row draws from 4 to 6 and the last from 2 to 3.
constexpr ConversationLine kGreet[] = {
    Random(P, "GREET_MED", 1, 6),
    Random(T, "GREET_JOHN", 1, 3),
    Random(P, "GREET_SECOND_HOWS_IT_GOING_CONV", 1, 6),
    Random(T, "GOING_WELL", 1, 3),
    Random(P, "GREET_THIRD_HOWS_IT_GOING_GOOD_CONV", 4, 6),
    Random(T, "RELIEVED_REACT", 2, 3),
};

constexpr ConversationLine kSeduce[] = {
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

// The prompts in the order they are created, each with its label and control; every
// conversation ends with the closing frame guard but "Greet".
struct PromptRow {
  const char* label;
  const char* control;
  // Points at one of the constant tables above and owns nothing. A pointer does not carry the
  // table's length, hence lineCount beside it.
  const ConversationLine* lines;
  int32_t lineCount;
  Ending ending;
};

// Taking the table by reference to an array lets the compiler work out N, so the count follows the
// table when rows are added: kChat gives 17. A plain pointer would not compile here.
template <size_t N>
constexpr PromptRow Row(const char* label, const char* control, const ConversationLine (&lines)[N],
                        Ending ending = Ending::ClosingGuard) {
  return {label, control, lines, static_cast<int32_t>(N), ending};
}

// The position of a row becomes the index of both its prompt and its conversation. Each row has a
// control of its own, and a new row needs one that is not in use yet.
constexpr PromptRow kPrompts[] = {
    Row("Long time", "INPUT_CONTEXT_Y", kLongTime),
    Row("Chat", "INPUT_CONTEXT_A", kChat),
    Row("Flirt", "INPUT_LOOK_BEHIND", kFlirt),
    Row("Goodbye", "INPUT_SADDLE_TRANSFER", kGoodbye),
    Row("Empathy", "INPUT_INTERACT_HORSE_BRUSH", kEmpathy),
    Row("Greet", "INPUT_INTERACT_HORSE_FEED", kGreet, Ending::Direct),
    Row("Seduce", "INPUT_FRONTEND_RIGHT_AXIS_Y", kSeduce),
};
// Shared by the seven prompts, and equal to the default that scene_talk.cpp uses for a scene file
// without hold_ms.
constexpr uint32_t kHoldMs = 700;

// --- Filling the definitions ---

// Every default of the definitions is zero; clearing in place keeps their size off the stack.
template <typename Definition>
void Clear(Definition& definition) {
  // Overwriting an object's bytes is defined only for such types, so a member like std::string
  // would stop the build here. A member with a default other than zero is not caught by this, and
  // its default would be lost.
  static_assert(std::is_trivially_copyable_v<Definition>);
  std::memset(static_cast<void*>(&definition), 0, sizeof definition);
}

template <typename T, size_t N>
void CopyRows(const T (&rows)[N], T* out, int32_t& count) {
  // Writes from slot 0 and sets the count, so it replaces what was there and does not append. The
  // destination's size is not known here: it must have room for N rows.
  for (size_t i = 0; i < N; ++i) out[i] = rows[i];
  count = static_cast<int32_t>(N);
}

void AddCharacter(SceneDefinition& scene, const char* id, const char* name, Hash model,
                  Vector3 home, float heading) {
  // The count is also the next free slot, which works only because Clear has set it to zero
  // beforehand.
  CharacterDefinition& character = scene.characters[scene.characterCount++];
  character = {};
  // The pointers are stored and not the letters, so the texts must outlive the scene; the string
  // literals passed in do.
  character.id = id;
  character.name = name;
  character.model = model;
  character.position = home;
  character.heading = heading;
  // Animals and Sadie are all put into the same group.
  character.relationship = "REL_GANG_DUTCHS";
}

template <size_t N>
void AddRoutine(SceneDefinition& scene, int32_t character, const RoutineState (&states)[N]) {
  // A routine's own index need not match its character's: the wolf is added before the horse, so
  // routine 2 belongs to character 3 and routine 3 to character 2.
  RoutineDefinition& routine = scene.routines[scene.routineCount++];
  routine.character = character;
  CopyRows(states, routine.states, routine.stateCount);
}

}  // namespace

void FillBuiltInCamp(SceneDefinition& scene, TalkDefinition& talk) {
  // Must come first, since the counts used below as next free slots have to start at zero whatever
  // the caller passed in.
  Clear(scene);
  std::strcpy(scene.name, "camp");
  CopyRows(kRequestedLayers, scene.requestedLayers, scene.requestedLayerCount);
  CopyRows(kRemovedLayers, scene.removedLayers, scene.removedLayerCount);
  // Spawn order matters: the horse's spawn steps follow all four spawns.
  AddCharacter(scene, "sadie", "Sadie", 0x155E51DB, kSadieHome, 57.439f);
  // The calls must follow the order of the Character values, because kSetup and the routines find
  // their characters by index: the dog has to land in slot 1.
  AddCharacter(scene, "dog", "the dog", 0x62F7C1B3, kDogHome, 19.772f);
  AddCharacter(scene, "horse", "the horse", 0xDDAE9AEA, kHorseHome, 142.663f);
  AddCharacter(scene, "wolf", "the wolf", 0xBBD91DDA, kWolfHome, 230.117f);
  // Set after AddCharacter, which resets the whole slot. The other three get no model name.
  scene.characters[kSadie].modelName = "cs_mrsadler";
  CharacterDefinition& horse = scene.characters[kHorse];
  CopyRows(kHorseOnSpawn, horse.onSpawn, horse.onSpawnCount);
  CopyRows(kObjects, scene.objects, scene.objectCount);
  scene.propsets[0] = {"pg_ambient_camp_add_central_firebasin01", kPropsetPosition};
  scene.propsets[1] = {"pg_ambient_camp_add_hangmix", kPropsetPosition};
  // Written by hand, so it must be changed along with the two assignments above.
  scene.propsetCount = 2;
  CopyRows(kSetup, scene.setup, scene.setupCount);
  AddRoutine(scene, kSadie, kSadieStates);
  AddRoutine(scene, kDog, kDogStates);
  AddRoutine(scene, kWolf, kWolfStates);
  AddRoutine(scene, kHorse, kHorseStates);
  scene.heart = kSadie;

  Clear(talk);
  // The prompts go by the model and not by the scene's own Sadie, so they can appear on any ped
  // with it.
  talk.talker = TalkerKind::ByModel;
  talk.talkerModel = "cs_mrsadler";
  for (const PromptRow& row : kPrompts) {
    const int32_t index = talk.promptCount++;
    // Prompt and conversation counts both start at zero and grow together, so index is right for
    // both: "Flirt", the third row, becomes prompt 2 and plays conversation 2.
    talk.prompts[index] = {row.label, row.control, kHoldMs, index};
    ConversationDefinition& conversation = talk.conversations[talk.conversationCount++];
    // Copies the rows themselves, so the definition does not refer back to the table, only to the
    // line names, which are literals.
    for (int32_t i = 0; i < row.lineCount; ++i) conversation.lines[i] = row.lines[i];
    conversation.lineCount = row.lineCount;
    conversation.ending = row.ending;
  }
}
