// The camp's scene file says what the camp is: every value below is written by hand from the
// description of the camp (its set-up, Sadie's day, the animals' days; the prompts and the
// seven conversations come from the talk tests' own hand-written tables), not taken from the
// plugin's tables, and compared field by field with what the reader makes of scenes/camp.toml.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene_file_fixture.h"
#include "talk/expected_scripts.h"

namespace {

// Reads the camp's scene file once for the whole suite and checks the result part by part, each
// test against its own table of expected rows. The tests share that one SceneFile and only read
// it, so they can run in any order. Lists in the scene are arrays with a separate count, so a test
// settles the count with an ASSERT before it walks the entries. Steps and routines refer to
// characters by their index in spawn order. The two longest lists have row types of their own:
// Step for the set-up, and ExpectedState with its Acts for the days, which ExpectRoutine compares.
struct Xyz {
  float x, y, z;
};

// Equality is exact, with no tolerance: the reader must turn a decimal such as -559.336 into the
// same float the compiler makes of the literal here. The caller's text is added because a failure
// is reported at these lines, whichever point was being compared.
void ExpectAt(const Vector3& actual, Xyz expected, const std::string& what) {
  EXPECT_EQ(actual.x, expected.x) << what;
  EXPECT_EQ(actual.y, expected.y) << what;
  EXPECT_EQ(actual.z, expected.z) << what;
}

// Building a std::string from a null pointer is undefined, so a missing text becomes a visible
// word and the comparison fails with a readable message instead of crashing.
std::string Text(const char* text) { return text ? text : "(none)"; }

class CampSceneTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so what is to be read only once has to be
  // static and filled here, before the first test runs.
  static void SetUpTestSuite() {
    camp = std::make_unique<SceneFile>();
    const SceneReadResult result =
        ReadSceneText(ReadRepositoryScene("camp.toml"), *camp, "camp.toml");
    // The first message is shown only if there is one, since indexing an empty vector is
    // undefined. A failed ASSERT leaves just this function; camp is already allocated by then, so
    // it is not null even after a rejected read.
    ASSERT_TRUE(result.accepted) << (result.messages.empty() ? "" : result.messages[0]);
  }
  // Frees the scene after the suite's last test rather than at program exit.
  static void TearDownTestSuite() { camp.reset(); }
  static std::unique_ptr<SceneFile> camp;
  // Both accessors dereference camp unchecked, so they may be used only between the suite's set-up
  // and tear-down. They return const references, which keeps one test from changing what the next
  // one sees.
  const SceneDefinition& scene() { return camp->scene; }
  const TalkDefinition& talk() { return camp->talk; }
};
// A static member that is not inline needs this one definition outside the class. It is null until
// SetUpTestSuite fills it.
std::unique_ptr<SceneFile> CampSceneTest::camp;

TEST_F(CampSceneTest, TheEmbeddedSceneIsTheFileInTheRepository) {
  // The string is built from pointer and size, not from the pointer alone, so the comparison
  // covers the full stated length and would not stop early at a zero byte.
  EXPECT_EQ(std::string(BuiltInSceneText(), BuiltInSceneSize()), ReadRepositoryScene("camp.toml"));
  // The terminator sits just past the counted text: the size leaves it out, yet the text can still
  // be used as a C string.
  EXPECT_EQ(BuiltInSceneText()[BuiltInSceneSize()], '\0');
}

TEST_F(CampSceneTest, NameAndHeart) {
  EXPECT_STREQ(scene().name, "camp");
  // The heart is an index into the characters. A negative one must end the test here, before the
  // next line uses it as a subscript.
  ASSERT_GE(scene().heart, 0);
  EXPECT_STREQ(scene().characters[scene().heart].id, "sadie");
}

TEST_F(CampSceneTest, MapLayersRequestedAndRemoved) {
  const std::vector<Hash> requested = {0xEBD216BD, 0x9E6F346F, 0xD3EEA4B6, 0x37541D54};
  const std::vector<Hash> removed = {0xECBD7ABF, 0x78E9D3FC, 0x44B4F9BD};
  // Array and count are turned into a vector so that one comparison covers length, values and
  // order together.
  EXPECT_EQ(std::vector<Hash>(scene().requestedLayers,
                              scene().requestedLayers + scene().requestedLayerCount),
            requested);
  EXPECT_EQ(
      std::vector<Hash>(scene().removedLayers, scene().removedLayers + scene().removedLayerCount),
      removed);
}

TEST_F(CampSceneTest, FourCharactersInSpawnOrder) {
  struct Expected {
    const char* id;
    const char* name;
    Hash model;
    Xyz place;
    float heading;
  };
  const Expected expected[] = {
      {"sadie", "Sadie", 0x155E51DB, {-559.336f, 2708.969f, 320.090f}, 57.439f},
      {"dog", "the dog", 0x62F7C1B3, {-561.807f, 2688.073f, 319.578f}, 19.772f},
      {"horse", "the horse", 0xDDAE9AEA, {-540.454f, 2700.656f, 319.298f}, 142.663f},
      {"wolf", "the wolf", 0xBBD91DDA, {-637.462f, 2699.278f, 341.961f}, 230.117f},
  };
  // The order of this table fixes the indices used elsewhere: 0 Sadie, 1 dog, 2 horse, 3 wolf.
  // Moving a character in the scene file therefore also changes the numbers expected of the set-up
  // steps and the horse's index in the spawn step test.
  ASSERT_EQ(scene().characterCount, 4);
  for (int i = 0; i < 4; ++i) {
    const CharacterDefinition& character = scene().characters[i];
    SCOPED_TRACE(expected[i].id);
    EXPECT_STREQ(character.id, expected[i].id);
    EXPECT_STREQ(character.name, expected[i].name);
    EXPECT_EQ(character.model, expected[i].model);
    ExpectAt(character.position, expected[i].place, "spawn point");
    EXPECT_EQ(character.heading, expected[i].heading);
    EXPECT_STREQ(character.relationship, "REL_GANG_DUTCHS");
  }
  EXPECT_STREQ(scene().characters[0].modelName, "cs_mrsadler");
}

TEST_F(CampSceneTest, OnlyTheHorseHasSpawnStepsWildVariationFlagAndGround) {
  for (int i : {0, 1, 3}) EXPECT_EQ(scene().characters[i].onSpawnCount, 0) << i;
  const CharacterDefinition& horse = scene().characters[2];
  // The steps are compared by position, so the same four in another order fail. The count is
  // asserted first because entries 0 to 3 are read below.
  ASSERT_EQ(horse.onSpawnCount, 4);
  EXPECT_EQ(horse.onSpawn[0].kind, ActionKind::Wild);
  EXPECT_EQ(horse.onSpawn[0].value, 1);
  EXPECT_EQ(horse.onSpawn[1].kind, ActionKind::Variation);
  EXPECT_EQ(horse.onSpawn[1].value, 0);
  EXPECT_EQ(horse.onSpawn[2].kind, ActionKind::ConfigFlag);
  EXPECT_EQ(horse.onSpawn[2].flag, 130);
  EXPECT_EQ(horse.onSpawn[2].value, 0);
  EXPECT_EQ(horse.onSpawn[3].kind, ActionKind::Ground);
}

TEST_F(CampSceneTest, FiveObjectsAndTwoPropsets) {
  struct Expected {
    Hash model;
    Xyz place;
    float yaw;
  };
  const Expected objects[] = {
      {0x4D49B02E, {-550.842f, 2706.498f, 322.447f}, 0.0f},
      {0x4D49B02E, {-550.430f, 2708.624f, 316.927f}, 0.0f},
      {0xCD805356, {-553.737f, 2710.140f, 319.456f}, -32.0f},
      {0x4F93FEB8, {-551.129f, 2707.749f, 322.447f}, -32.0f},
      {0x00B19AC5, {-559.010f, 2706.401f, 319.418f}, 56.75f},
  };
  // The first two objects share a model and differ only in place, so the index in each message is
  // what tells them apart.
  ASSERT_EQ(scene().objectCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(scene().objects[i].model, objects[i].model) << i;
    ExpectAt(scene().objects[i].position, objects[i].place, "object " + std::to_string(i));
    EXPECT_EQ(scene().objects[i].yaw, objects[i].yaw) << i;
  }
  ASSERT_EQ(scene().propsetCount, 2);
  EXPECT_STREQ(scene().propsets[0].name, "pg_ambient_camp_add_central_firebasin01");
  EXPECT_STREQ(scene().propsets[1].name, "pg_ambient_camp_add_hangmix");
  // Both prop sets stand at the same point, so one expected position serves for the two.
  for (int i = 0; i < 2; ++i)
    ExpectAt(scene().propsets[i].position, {-562.026f, 2690.778f, 319.661f}, "prop set");
}

// One step as the camp's set-up describes it.
struct Step {
  int character;  // 0 Sadie, 1 dog, 2 horse, 3 wolf; -1 a pause
  ActionKind kind;
  // One signed field serves three kinds of step. The outfit is cast to int32_t in the table and
  // back to Hash when compared, which gives the same 32 bits again.
  int32_t number;  // flag, outfit or wait
  const char* text;
};

TEST_F(CampSceneTest, SetupStepsInOrder) {
  // These must match the spawn order, because a step stores its character as an index.
  constexpr int kSadie = 0, kDog = 1, kHorse = 2, kWolf = 3;
  const Step expected[] = {
      {kSadie, ActionKind::ConfigFlag, 130, nullptr},
      {kDog, ActionKind::ConfigFlag, 130, nullptr},
      {kSadie, ActionKind::Outfit, static_cast<int32_t>(0x6D4F0040), nullptr},
      {kSadie, ActionKind::PromptName, 0, "Sadie"},
      {kDog, ActionKind::PromptName, 0, "Jake"},
      {kHorse, ActionKind::PromptName, 0, "Hera"},
      {-1, ActionKind::Wait, 2000, nullptr},
      {kSadie, ActionKind::TaskScenario, 0, "CC_WORLD_HUMAN_CAMP_FIRE_STAND"},
      {-1, ActionKind::Wait, 2000, nullptr},
      {kDog, ActionKind::Ground, 0, nullptr},
      {kDog, ActionKind::TaskScenario, 0, "WORLD_ANIMAL_DOG_SITTING"},
      {-1, ActionKind::Wait, 2000, nullptr},
      {kWolf, ActionKind::Ground, 0, nullptr},
      {kWolf, ActionKind::TaskScenario, 0, "WORLD_ANIMAL_WOLF_HOWLING"},
  };
  // Fourteen steps, three of them pauses of 2000 ms, so 6000 ms of waiting in all. A different
  // count stops the test before the loop could read past the end of the expected table.
  ASSERT_EQ(scene().setupCount, static_cast<int>(std::size(expected)));
  for (int i = 0; i < scene().setupCount; ++i) {
    const SceneAction& step = scene().setup[i];
    SCOPED_TRACE("set-up step " + std::to_string(i + 1));
    EXPECT_EQ(step.kind, expected[i].kind);
    // Pauses are compared too: a wait belongs to no character and must carry -1.
    EXPECT_EQ(step.character, expected[i].character);
    switch (step.kind) {
      case ActionKind::ConfigFlag:
        EXPECT_EQ(step.flag, expected[i].number);
        EXPECT_EQ(step.value, 0);
        break;
      case ActionKind::Outfit:
        EXPECT_EQ(step.outfit, static_cast<Hash>(expected[i].number));
        break;
      case ActionKind::Wait:
        EXPECT_EQ(step.waitMs, static_cast<uint32_t>(expected[i].number));
        break;
      default:
        // Prompt names and scenarios have a text to compare. Ground steps have a null one in the
        // table, so only their kind and character are checked.
        if (expected[i].text) {
          EXPECT_EQ(Text(step.text), expected[i].text);
        }
    }
  }
}

// A routine's state as the descriptions of the days write it.
struct Act {
  ActionKind kind;
  Xyz point;
  float heading;
  // Unsigned, because outfits such as 0xAA4A7076 do not fit a signed 32-bit number.
  uint32_t number;  // outfit or wait
  const char* scenario;
};
// Each of these makers fills only the field its kind uses and leaves the others zero or null.
// ExpectRoutine picks the field to compare by the same kind, so the unused ones never count.
Act WalkTo(Xyz p) { return {ActionKind::WalkTo, p, 0, 0, nullptr}; }
Act PlaceAt(Xyz p) { return {ActionKind::PlaceAt, p, 0, 0, nullptr}; }
Act Outfit(uint32_t o) { return {ActionKind::Outfit, {}, 0, o, nullptr}; }
Act Face(float h) { return {ActionKind::Face, {}, h, 0, nullptr}; }
Act Ground() { return {ActionKind::Ground, {}, 0, 0, nullptr}; }
Act Wait(uint32_t ms) { return {ActionKind::Wait, {}, 0, ms, nullptr}; }
Act Scenario(const char* s) { return {ActionKind::TaskScenario, {}, 0, 0, s}; }
Act Wander() { return {ActionKind::Wander, {}, 0, 0, nullptr}; }

// The condition decides which of dueMs and arrivedAt is compared; the other is a filler. next is
// the index of the state that follows within the same routine.
struct ExpectedState {
  Condition when;
  uint32_t dueMs;
  Xyz arrivedAt;
  std::vector<Act> actions;
  int next;
  bool reset;
};
ExpectedState Due(uint32_t ms, std::vector<Act> acts, int next, bool reset) {
  return {Condition::Due, ms, {}, std::move(acts), next, reset};
}
ExpectedState Arrived(Xyz p, std::vector<Act> acts, int next, bool reset) {
  return {Condition::Arrived, 0, p, std::move(acts), next, reset};
}
ExpectedState AtOnce(std::vector<Act> acts, int next, bool reset) {
  return {Condition::Always, 0, {}, std::move(acts), next, reset};
}

// Compares one routine with its expected states. An ASSERT in here returns only from this helper,
// so a test that calls it several times still checks its remaining routines.
void ExpectRoutine(const SceneDefinition& scene, int routine, const char* character,
                   const std::vector<ExpectedState>& states) {
  ASSERT_LT(routine, scene.routineCount);
  const RoutineDefinition& actual = scene.routines[routine];
  // The routine holds an index; looking up the id shows whose day it is without relying on the
  // spawn order.
  EXPECT_STREQ(scene.characters[actual.character].id, character);
  ASSERT_EQ(actual.stateCount, static_cast<int>(states.size())) << character;
  for (size_t i = 0; i < states.size(); ++i) {
    const RoutineState& state = actual.states[i];
    const ExpectedState& want = states[i];
    SCOPED_TRACE(std::string(character) + " state " + std::to_string(i));
    EXPECT_EQ(state.when.kind, want.when);
    if (want.when == Condition::Due) {
      EXPECT_EQ(state.when.dueMs, want.dueMs);
    }
    if (want.when == Condition::Arrived) ExpectAt(state.when.point, want.arrivedAt, "arrival");
    EXPECT_EQ(state.next, want.next);
    EXPECT_EQ(state.timer, want.reset ? Timer::Reset : Timer::Unchanged);
    ASSERT_EQ(state.actionCount, static_cast<int>(want.actions.size()));
    for (size_t a = 0; a < want.actions.size(); ++a) {
      const SceneAction& action = state.actions[a];
      const Act& act = want.actions[a];
      SCOPED_TRACE("action " + std::to_string(a));
      EXPECT_EQ(action.kind, act.kind);
      // The switch follows the expected kind, and a wrong kind is not fatal. One misplaced action
      // can therefore give two failures, one for its kind and one for its value.
      switch (act.kind) {
        case ActionKind::WalkTo:
        case ActionKind::PlaceAt:
          ExpectAt(action.point, act.point, "point");
          break;
        case ActionKind::Outfit:
          EXPECT_EQ(action.outfit, act.number);
          break;
        case ActionKind::Face:
          EXPECT_EQ(action.heading, act.heading);
          break;
        case ActionKind::Wait:
          EXPECT_EQ(action.waitMs, act.number);
          break;
        case ActionKind::TaskScenario:
          EXPECT_EQ(Text(action.text), act.scenario);
          break;
        // Ground and Wander carry no value, so the kind compared above is the whole check.
        default:
          break;
      }
    }
  }
}

// Two points shared by two days: Sadie walks from A to B, the dog from B to A.
constexpr Xyz kPointA = {-606.221f, 2670.699f, 324.674f};
constexpr Xyz kPointB = {-522.002f, 2643.797f, 325.395f};

TEST_F(CampSceneTest, SadiesDay) {
  const Xyz first = {-462.384f, 2660.993f, 325.924f};
  const Xyz third = {-589.916f, 2718.919f, 323.300f};
  const Xyz fourth = {-547.733f, 2706.439f, 319.729f};
  const Xyz coffee = {-563.531f, 2691.660f, 319.743f};
  // This local camp hides the fixture's static member of the same name; scene() still reaches the
  // member.
  const uint32_t work = 0xAA4A7076, sleep = 0x7B607286, camp = 0x6D4F0040;
  // A walk takes two states: one starts it and the next waits for arrival at the same point, as
  // state 0 walks to first and state 1 waits there. States 1 to 4 leave the timer alone and state
  // 5 resets it on arrival at fourth, so the 60000 ms of state 6 do not include the walk. State 11
  // leads back to 0.
  ExpectRoutine(scene(), 0, "sadie",
                {
                    Due(60000, {WalkTo(first)}, 1, true),
                    Arrived(first, {WalkTo(kPointA)}, 2, false),
                    Arrived(kPointA, {WalkTo(kPointB)}, 3, false),
                    Arrived(kPointB, {WalkTo(third)}, 4, false),
                    Arrived(third, {WalkTo(fourth)}, 5, false),
                    Arrived(fourth,
                            {Outfit(work), PlaceAt({-557.010f, 2706.640f, 320.420f}), Ground(),
                             Scenario("WORLD_HUMAN_BROOM_WORKING")},
                            6, true),
                    Due(60000,
                        {Outfit(work), PlaceAt({-550.445f, 2707.604f, 321.267f}), Face(158.267f),
                         Wait(2000), Scenario("WORLD_HUMAN_SIT_GROUND_READING_JOURNAL")},
                        7, true),
                    Due(60000, {Outfit(sleep), Scenario("WORLD_HUMAN_SLEEP_GROUND_ARM")}, 8, true),
                    Due(60000,
                        {Outfit(work), PlaceAt({-552.769f, 2703.449f, 320.418f}), Face(235.881f),
                         Ground(), Wait(2000), Scenario("WORLD_HUMAN_WRITE_NOTEBOOK")},
                        9, true),
                    Due(60000,
                        {Outfit(work), PlaceAt({-554.551f, 2704.240f, 320.417f}), Face(63.868f),
                         Ground(), Scenario("WORLD_HUMAN_CLEAN_TABLE")},
                        10, true),
                    Due(60000,
                        {Outfit(camp), PlaceAt({-547.216f, 2702.034f, 319.498f}), Face(54.374f),
                         Ground(), Wait(2000), WalkTo(coffee)},
                        11, true),
                    Arrived(coffee,
                            {Outfit(camp), PlaceAt(coffee), Face(240.871f), Ground(),
                             Scenario("WORLD_HUMAN_COFFEE_DRINK"), Wait(60000)},
                            0, true),
                });
}

TEST_F(CampSceneTest, TheAnimalsDaysAfterSadiesInTheOrderDogWolfHorse) {
  // Routines have an order of their own: the wolf is character 3 but routine 2, the horse
  // character 2 but routine 3. The three home points below repeat the animals' spawn points, so
  // each day ends where the animal was first placed.
  ASSERT_EQ(scene().routineCount, 4);
  const Xyz dogFirst = {-544.532f, 2672.095f, 319.160f};
  const Xyz dogSecond = {-589.103f, 2719.101f, 323.232f};
  const Xyz dogHome = {-561.807f, 2688.073f, 319.578f};
  const Xyz wolfHome = {-637.462f, 2699.278f, 341.961f};
  const Xyz horseHome = {-540.454f, 2700.656f, 319.298f};
  // The last state has no actions: arriving home just resets the timer and leads to state 0, which
  // waits for nothing and seats the dog at once. The wolf's day closes in the same way.
  ExpectRoutine(scene(), 1, "dog",
                {
                    AtOnce({Scenario("WORLD_ANIMAL_DOG_SITTING")}, 1, true),
                    Due(60000, {Scenario("WORLD_ANIMAL_DOG_RESTING")}, 2, true),
                    Due(60000, {Scenario("WORLD_ANIMAL_DOG_ROLL_GROUND")}, 3, true),
                    Due(30000, {WalkTo(dogFirst)}, 4, true),
                    Arrived(dogFirst, {WalkTo(dogSecond)}, 5, false),
                    Arrived(dogSecond, {WalkTo(kPointB)}, 6, false),
                    Arrived(kPointB, {WalkTo(kPointA)}, 7, false),
                    Arrived(kPointA, {WalkTo(dogHome)}, 8, false),
                    Arrived(dogHome, {}, 0, true),
                });
  ExpectRoutine(scene(), 2, "wolf",
                {
                    AtOnce({Wait(2000), Scenario("WORLD_ANIMAL_WOLF_HOWLING")}, 1, true),
                    Due(60000, {Scenario("WORLD_ANIMAL_WOLF_RESTING")}, 2, true),
                    Due(60000, {Scenario("WORLD_ANIMAL_WOLF_HOWLING_SITTING")}, 3, true),
                    Due(60000, {Scenario("WORLD_ANIMAL_WOLF_MARK_TERRITORY")}, 4, true),
                    Due(30000, {Wander()}, 5, true),
                    Due(160000, {WalkTo(wolfHome)}, 6, true),
                    Arrived(wolfHome, {}, 0, true),
                });
  ExpectRoutine(scene(), 3, "horse",
                {
                    AtOnce({Wander()}, 1, true),
                    Due(60000, {WalkTo(horseHome)}, 2, true),
                    Arrived(horseHome, {Scenario("WORLD_ANIMAL_HORSE_RESTING_DOMESTIC")}, 3, true),
                    Due(120000, {Wander()}, 0, true),
                });
}

// The prompts and conversations as the talk tests write them out by hand.
TEST_F(CampSceneTest, SevenPromptsOnAnyPedOfSadiesModelWithTheirConversations) {
  EXPECT_EQ(talk().talker, TalkerKind::ByModel);
  EXPECT_EQ(Text(talk().talkerModel), "cs_mrsadler");
  const std::vector<talk::ExpectedScript>& scripts = talk::ExpectedScripts();
  // The number of prompts is taken from the talk tests' table, so a script added there must also
  // appear in the scene file, at the same position.
  ASSERT_EQ(talk().promptCount, static_cast<int>(scripts.size()));
  for (int i = 0; i < talk().promptCount; ++i) {
    const PromptDefinition& prompt = talk().prompts[i];
    const talk::ExpectedScript& script = scripts[i];
    SCOPED_TRACE(script.label);
    EXPECT_EQ(Text(prompt.label), script.label);
    EXPECT_EQ(Text(prompt.control), script.control);
    EXPECT_EQ(prompt.holdMs, 700u);
    // The prompt names its conversation by index, which need not equal its own. A negative index
    // ends the test before it is used as a subscript.
    ASSERT_GE(prompt.conversation, 0);
    const ConversationDefinition& conversation = talk().conversations[prompt.conversation];
    EXPECT_EQ(conversation.ending, script.closingGuard ? Ending::ClosingGuard : Ending::Direct);
    ASSERT_EQ(conversation.lineCount, static_cast<int>(script.lines.size()));
    for (int l = 0; l < conversation.lineCount; ++l) {
      const ConversationLine& line = conversation.lines[l];
      const talk::ExpectedLine& want = script.lines[l];
      SCOPED_TRACE("line " + std::to_string(l + 1));
      EXPECT_EQ(line.speaker,
                want.speaker == talk::Who::Target ? Speaker::Target : Speaker::PlayerPed);
      EXPECT_EQ(Text(line.lineName), want.lineName);
      EXPECT_EQ(line.random, want.random);
      EXPECT_EQ(line.lo, want.lo);
      EXPECT_EQ(line.hi, want.hi);
    }
  }
}

// Every text of the scene points into the scene's own store: the scene is one block of data.
TEST_F(CampSceneTest, EveryTextLivesInTheScenesStore) {
  const char* begin = camp->texts.bytes;
  const char* end = begin + camp->texts.used;
  // The range is half open and ends at the bytes used, not at the store's capacity. A pointer to a
  // string literal or into the reader's input would fall outside it. The checks below cover the
  // prompts' labels and controls, the character ids and one spoken line.
  const auto inStore = [&](const char* text) { return text >= begin && text < end; };
  for (int i = 0; i < talk().promptCount; ++i) {
    EXPECT_TRUE(inStore(talk().prompts[i].label));
    EXPECT_TRUE(inStore(talk().prompts[i].control));
  }
  for (int i = 0; i < scene().characterCount; ++i) EXPECT_TRUE(inStore(scene().characters[i].id));
  EXPECT_TRUE(inStore(talk().conversations[0].lines[0].lineName));
}

}  // namespace
