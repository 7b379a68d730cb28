// The interaction stage: what its head reads, when the seven prompts are registered, tested,
// deleted and registered again, and how a tick ends.

#include <string>
#include <vector>

#include "talk_fixture.h"

namespace talk {
namespace {

using expect::Call;
using expect::Text;

using InteractionTest = TalkTest;

// Every prompt native that would change a prompt; none may turn up where prompts are left
// alone.
const char* const kPromptChanges[] = {"PromptRegisterBegin", "PromptDelete", "PromptSetEnabled",
                                      "PromptSetGroup", "PromptSetText"};

TEST_F(InteractionTest, FirstTargetingRegistersTheSevenInTableOrderEachTestedAtOnce) {
  World().SetTarget(Sadie());
  size_t stage = StageStart(RunTick());
  std::vector<uint32_t> handles = Handles();
  TickValues tick = Tick();
  Steps expected = Head(tick, HeadEnd::Living);
  for (size_t row = 0; row < handles.size(); ++row) {
    const ExpectedScript& script = ExpectedScripts()[row];
    ASSERT_NE(handles[row], 0u) << script.label;
    // The stored handle is still 0: the game says it is no prompt, so it is registered.
    expected = expected +
               Steps{Call("GetHashKey", {Text("cs_mrsadler")}), Call("PromptIsValid", {0})} +
               CreatePrompt(script, handles[row], Sadie(), World().GroupIdFor(Sadie())) +
               Steps{Call("PromptIsValid", {handles[row]}),
                     Call("PromptHasHoldModeCompleted", {handles[row]})};
    EXPECT_EQ(CampPrompt(script.prompt), handles[row]) << script.label;
  }
  expected.push_back(expect::Wait(0));
  EXPECT_TRUE(expect::Matches(Rec(), stage, expected));
  ExpectTargetRead(stage + 3, tick);
}

// Once registered, a prompt stays in the group it was made in, also when the player targets
// another ped of the same model: later ticks only test validity and the hold.
TEST_F(InteractionTest, RegisteredPromptsAreOnlyTestedOnLaterTicks) {
  RegisterAllPrompts();
  std::vector<uint32_t> handles = Handles();
  uint32_t twin = World().AddPed(kSadieModel, sim::Vec3{-555.0f, 2705.0f, 320.0f});
  for (uint32_t target : {Sadie(), twin}) {
    World().SetTarget(target);
    size_t stage = StageStart(RunTick());
    TickValues tick = Tick();
    tick.target = target;
    Steps expected = Head(tick, HeadEnd::Living);
    for (uint32_t handle : handles) expected = expected + IdleBlock(handle);
    expected.push_back(expect::Wait(0));
    EXPECT_TRUE(expect::Matches(Rec(), stage, expected)) << "target " << target;
  }
  EXPECT_EQ(Handles(), handles);
  for (uint32_t handle : handles) {
    EXPECT_EQ(World().FindPrompt(handle)->group, World().GroupIdFor(Sadie()));
  }
}

// The head's ways out: nothing targeted ends the tick at once; a dead or dying target of any
// model deletes every prompt before any model test; a living ped of another model runs the
// seven model tests and ends the tick on the last one.
struct HeadCase {
  const char* name;
  bool targetSomething;
  uint32_t model;
  bool dead;
  bool dying;
};

const HeadCase kHeadCases[] = {
    {"NothingTargeted", false, 0, false, false},
    {"LivingPedOfAnotherModel", true, kDogModel, false, false},
    {"DeadSadieModelPed", true, kSadieModel, true, false},
    {"DyingSadieModelPed", true, kSadieModel, false, true},
    {"DeadPedOfAnotherModel", true, kDogModel, true, false},
};

class HeadTest : public TalkTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadTest, EndsTheTickOrDeletesThePromptsAsTheTargetDemands) {
  const HeadCase& c = GetParam();
  RegisterAllPrompts();
  std::vector<uint32_t> handles = Handles();
  uint32_t target = 0;
  if (c.targetSomething) {
    target = World().AddPed(c.model, sim::Vec3{-550.0f, 2700.0f, 320.0f});
    if (c.dead) World().Kill(target);
    if (c.dying) World().SetDying(target, true);
  }
  World().SetTarget(target);
  size_t stage = StageStart(RunTick());
  TickValues tick = Tick();
  tick.target = target;
  bool deletes = c.dead || c.dying;

  Steps expected;
  if (!c.targetSomething) {
    expected = Head(tick, HeadEnd::NothingTargeted);
  } else if (deletes) {
    expected = Head(tick, c.dead ? HeadEnd::Dead : HeadEnd::Living) +
               DeleteAll(handles, std::vector<bool>(7, true));
  } else {
    expected = Head(tick, HeadEnd::Living);
    for (int row = 0; row < 7; ++row) expected.push_back(Call("GetHashKey", {Text("cs_mrsadler")}));
  }
  expected.push_back(expect::Wait(0));
  EXPECT_TRUE(expect::Matches(Rec(), stage, expected));

  EXPECT_EQ(World().ValidPromptCount(), deletes ? 0u : 7u);
  if (!deletes) {
    for (const char* change : kPromptChanges) EXPECT_EQ(Rec().Calls(change, stage).size(), 0u);
  }
  // Deleting leaves the handles where they are: validity is always asked of the game.
  EXPECT_EQ(CampPrompt(kPromptLongTime), handles[0]);
  EXPECT_EQ(CampPrompt(kPromptSeduce), handles[6]);
}

INSTANTIATE_TEST_SUITE_P(Targets, HeadTest, ::testing::ValuesIn(kHeadCases),
                         [](const ::testing::TestParamInfo<HeadCase>& info) {
                           return std::string(info.param.name);
                         });

// The start-up handle 0 as the target: GetPlayerTargetEntity may write nothing, and then the
// variable's initial 0 is what the stage works with.
TEST_F(InteractionTest, ATargetThatIsNeverWrittenIsEntityZero) {
  World().SetTarget(Sadie());
  World().SetOverride("GetPlayerTargetEntity", [](sim::NativeCall&) {});
  size_t stage = StageStart(RunTick());
  TickValues tick = Tick();
  tick.target = 0;
  EXPECT_TRUE(expect::Matches(Rec(), stage, Head(tick, HeadEnd::Dead)));
}

TEST_F(InteractionTest, ADeadTargetDeletesOnEveryTickAndALivingOneRegistersAllSevenAgain) {
  RegisterAllPrompts();
  std::vector<uint32_t> old = Handles();
  World().Kill(Sadie());
  for (bool stillValid : {true, false}) {
    size_t stage = StageStart(RunTick());
    Steps expected = Head(Tick(), HeadEnd::Dead) +
                     DeleteAll(old, std::vector<bool>(7, stillValid)) + Steps{expect::Wait(0)};
    EXPECT_TRUE(expect::Matches(Rec(), stage, expected));
  }

  uint32_t living = World().AddPed(kSadieModel, sim::Vec3{-556.0f, 2707.0f, 320.0f});
  World().SetTarget(living);
  size_t stage = RunTick();
  EXPECT_EQ(Rec().Calls("PromptRegisterBegin", stage).size(), 7u);
  std::vector<uint32_t> renewed = Handles();
  for (size_t row = 0; row < 7; ++row) {
    const ExpectedScript& script = ExpectedScripts()[row];
    EXPECT_NE(renewed[row], old[row]) << script.label;
    EXPECT_EQ(CampPrompt(script.prompt), renewed[row]) << script.label;
    const sim::PromptState* prompt = World().FindPrompt(renewed[row]);
    ASSERT_NE(prompt, nullptr) << script.label;
    EXPECT_EQ(prompt->group, World().GroupIdFor(living));
  }
}

// A stale handle counts as no prompt and is replaced; a registration the game refuses skips
// the block's hold test (for "Seduce", the last block, that ends the tick) and is tried again
// on the next tick.
TEST_F(InteractionTest, AStaleOrRefusedPromptIsRegisteredAgain) {
  RegisterAllPrompts();
  std::vector<uint32_t> handles = Handles();
  const ExpectedScript& chat = ScriptLabelled("Chat");
  const ExpectedScript& seduce = ScriptLabelled("Seduce");
  World().InvalidatePrompt(handles[1]);
  World().InvalidatePrompt(handles[6]);
  World().FailNextPromptRegistrations(2);

  size_t stage = StageStart(RunTick());
  // Both registrations of this tick are refused; the blocks still keep what the game issued.
  std::vector<size_t> begun = Rec().Calls("PromptRegisterBegin", stage);
  ASSERT_EQ(begun.size(), 2u);
  uint32_t refusedChat = static_cast<uint32_t>(Rec()[begun[0]].result[0]);
  uint32_t refusedSeduce = static_cast<uint32_t>(Rec()[begun[1]].result[0]);
  EXPECT_EQ(CampPrompt(kPromptChat), refusedChat);
  EXPECT_EQ(CampPrompt(kPromptSeduce), refusedSeduce);
  int32_t group = World().GroupIdFor(Sadie());
  Steps expected =
      Head(Tick(), HeadEnd::Living) + IdleBlock(handles[0]) +
      Steps{Call("GetHashKey", {Text("cs_mrsadler")}), Call("PromptIsValid", {handles[1]})} +
      CreatePrompt(chat, refusedChat, Sadie(), group) + Steps{Call("PromptIsValid", {refusedChat})};
  for (size_t row = 2; row < 6; ++row) expected = expected + IdleBlock(handles[row]);
  expected = expected +
             Steps{Call("GetHashKey", {Text("cs_mrsadler")}), Call("PromptIsValid", {handles[6]})} +
             CreatePrompt(seduce, refusedSeduce, Sadie(), group) +
             Steps{Call("PromptIsValid", {refusedSeduce}), expect::Wait(0)};
  EXPECT_TRUE(expect::Matches(Rec(), stage, expected));

  stage = StageStart(RunTick());
  std::vector<uint32_t> renewed = Handles();
  EXPECT_EQ(Rec().Calls("PromptRegisterBegin", stage).size(), 2u);
  EXPECT_EQ(CampPrompt(kPromptChat), renewed[1]);
  EXPECT_EQ(CampPrompt(kPromptSeduce), renewed[6]);
  EXPECT_EQ(World().ValidPromptCount(), 7u);
}

// A game that writes the target as a whole 8-byte word: it lands in an aligned slot of its
// own, so the player's ped read before it is untouched and speaks the player's lines.
TEST_F(InteractionTest, ATargetWrittenAsAWholeWordLeavesThePlayersPedAsRead) {
  UseVariedSpeechLengths();
  World().SetTargetWrittenAs64Bits(true);
  RegisterAllPrompts();
  std::vector<uint32_t> handles = Handles();
  ASSERT_TRUE(World().CompleteHold(handles[1]));  // "Chat"
  size_t stage = StageStart(RunTickPlaying(1));
  TickValues tick = Tick();
  EXPECT_TRUE(expect::Matches(Rec(), stage, StageWithHolds(tick, handles, {1}, tick.playerPed)));
  size_t read = Rec().Next("GetPlayerTargetEntity", stage);
  ASSERT_NE(read, sim::Recorder::npos);
  EXPECT_EQ(Rec()[read].args.at(1) % 8, 0u) << "the target's slot is 8-byte aligned";
}

// Two holds completed together: both conversations play in the one tick, in table order,
// with the blocks between them run as usual.
TEST_F(InteractionTest, TwoCompletedHoldsPlayBothConversationsInOneTick) {
  UseVariedSpeechLengths();
  RegisterAllPrompts();
  std::vector<uint32_t> handles = Handles();
  ASSERT_TRUE(World().CompleteHold(handles[5]));  // "Greet"
  ASSERT_TRUE(World().CompleteHold(handles[1]));  // "Chat"
  size_t stage = StageStart(RunTickPlaying(2));
  TickValues tick = Tick();
  Steps expected = StageWithHolds(tick, handles, {1, 5}, tick.playerPed);
  EXPECT_TRUE(expect::Matches(Rec(), stage, expected));
  EXPECT_EQ(Rec().Calls("PlayerId", stage).size(), 1u) << "one tick";
}

// While "Goodbye" plays the player turns away and the game hands the player a new ped. The
// frame guards follow the new ped; the lines, the later blocks and the "Empathy" conversation
// keep the target, player ped and model the head read.
TEST_F(InteractionTest, LaterBlocksAndConversationsKeepTheValuesTheHeadRead) {
  UseVariedSpeechLengths();
  RegisterAllPrompts();
  std::vector<uint32_t> handles = Handles();
  uint32_t newPlayerPed = World().AddPed(sim::World::kPlayerModel, sim::Vec3{-550, 2700, 320});
  int playerPedCalls = 0;
  World().SetOverride("PlayerPedId", [&](sim::NativeCall& call) {
    call.ReturnU32(playerPedCalls++ == 0 ? World().PlayerPed() : newPlayerPed);
  });
  ASSERT_TRUE(World().CompleteHold(handles[3]));  // "Goodbye"
  ASSERT_TRUE(World().CompleteHold(handles[4]));  // "Empathy"
  size_t start = Rec().Size();
  RunFrames(1);
  ASSERT_GT(Rec().Calls("IsAnySpeechPlaying", start).size(), 0u) << "Goodbye is under way";
  World().ClearTarget();
  ASSERT_TRUE(RunUntil([&] { return Rec().Calls("PromptSetEnabled", start).size() >= 4; }, 5000));
  RunFrames(1);

  size_t stage = StageStart(start);
  TickValues tick = Tick();
  Steps expected = StageWithHolds(tick, handles, {3, 4}, newPlayerPed);
  size_t end = Rec().Size();
  EXPECT_TRUE(expect::Matches(Rec(), stage, expected, &end));
  std::vector<size_t> toggles = Rec().Calls("PromptSetEnabled", stage, end);
  ASSERT_EQ(toggles.size(), 4u);
  ExpectSpokenAsScripted(toggles[0], toggles[1], ScriptLabelled("Goodbye"), tick);
  ExpectSpokenAsScripted(toggles[2], toggles[3], ScriptLabelled("Empathy"), tick);
  // The next tick sees that nothing is targeted.
  EXPECT_TRUE(expect::Matches(Rec(), StageStart(end), Head(tick, HeadEnd::NothingTargeted)));
}

// The target dies in the middle of "Chat": every remaining line is still spoken by it, no
// prompt is deleted while the conversation runs, and the next tick deletes them all.
TEST_F(InteractionTest, AConversationPlaysOnWhenTheTargetDies) {
  UseVariedSpeechLengths();
  RegisterAllPrompts();
  std::vector<uint32_t> handles = Handles();
  ASSERT_TRUE(World().CompleteHold(handles[1]));
  size_t start = Rec().Size();
  RunFrames(2);
  World().Kill(Sadie());
  ASSERT_TRUE(RunUntil([&] { return Rec().Calls("PromptSetEnabled", start).size() >= 2; }, 5000));
  RunFrames(1);

  size_t stage = StageStart(start);
  TickValues tick = Tick();
  Steps expected = StageWithHolds(tick, handles, {1}, tick.playerPed);
  size_t end = Rec().Size();
  EXPECT_TRUE(expect::Matches(Rec(), stage, expected, &end));
  EXPECT_GT(Rec()[end - 1].frame, Rec()[stage].frame + 2) << "the death fell mid-conversation";
  EXPECT_TRUE(expect::Matches(Rec(), StageStart(end),
                              Head(tick, HeadEnd::Dead) +
                                  DeleteAll(handles, std::vector<bool>(7, true)) +
                                  Steps{expect::Wait(0)}));
}

}  // namespace
}  // namespace talk
