// A host whose nativeCall hands back no result words (a null pointer): every result reads as
// 0, false or the origin, nothing is read through the pointer, and the plugin keeps running
// its set-up, routines and interaction stage on those answers.

#include <ostream>
#include <string>

#include "camp_state.h"
#include "game/natives.h"
#include "game/types.h"
#include "sim_fixture.h"

namespace {

constexpr uint32_t kSadieModel = 0x155E51DB;

// Each kind of result the plugin reads, from a world whose own answers would all be non-zero.
TEST_F(BareSimTest, EveryKindOfResultReadsAsNothingWhenTheHostGivesNoWords) {
  uint32_t ped = World().AddPed(kSadieModel, sim::Vec3{1.0f, 2.0f, 3.0f});
  World().SetNoResultForAll(true);
  bool exists = true;
  Hash model = 1;
  Vector3 position = Point(9.0f, 9.0f, 9.0f);
  float distance = 9.0f;
  int32_t group = 9;
  VarString text{9};
  bool finished = false;
  RegisterScript([&] {
    exists = DoesEntityExist(ped);
    model = GetEntityModel(ped);
    position = GetEntityCoords(ped, 1, 1);
    distance = GetDistanceBetweenCoords(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    group = PromptGetGroupIdForTargetEntity(ped);
    text = CreateVarString(10, "LITERAL_STRING", "Chat");
    finished = true;
  });
  ASSERT_TRUE(RunUntil([&] { return finished; }, 10));

  EXPECT_FALSE(exists);
  EXPECT_EQ(model, 0u);
  EXPECT_EQ(position.x, 0.0f);
  EXPECT_EQ(position.y, 0.0f);
  EXPECT_EQ(position.z, 0.0f);
  EXPECT_EQ(distance, 0.0f);
  EXPECT_EQ(group, 0);
  EXPECT_EQ(text.word, 0u);
}

// What the camp shows when one native (or every one) answers with no words. Worked out from
// what a 0 / false / origin answer means at the places the plugin reads it.
struct NoResultCase {
  const char* native;  // nullptr: every native
  bool campStands;     // the set-up succeeds
  bool promptsShown;   // the seven prompts get registered on a targeted "cs_mrsadler" ped
  bool conversationPlays;
};

void PrintTo(const NoResultCase& c, std::ostream* out) {
  *out << (c.native != nullptr ? c.native : "every native");
}

constexpr NoResultCase kNoResultCases[] = {
    // Nobody is targeted, no model is valid: nothing forms, nothing is shown.
    {nullptr, false, false, false},
    // Nothing exists, so the set-up never gets past its existence check.
    {"DoesEntityExist", false, true, true},
    {"IsModelValid", false, true, true},
    {"CreatePed", false, true, true},
    // No outfit ever loads: each is given up after its time, and the camp goes on undressed.
    {"HasMetaPedOutfitLoaded", true, true, true},
    // Positions at the origin, distances of 0: arrivals come at once, nothing else changes.
    {"GetEntityCoords", true, true, true},
    {"GetDistanceBetweenCoords", true, true, true},
    // Model 0 is not "cs_mrsadler".
    {"GetEntityModel", true, false, false},
    {"IsPlayerTargetingAnything", true, false, false},
    // Prompts without a label still register and play.
    {"CreateVarString", true, true, true},
    // A prompt never reported valid is registered on every tick and its hold never tested.
    {"PromptIsValid", true, true, false},
    {"PromptHasHoldModeCompleted", true, true, false},
    // Lines never report playing: the conversation runs through without waiting.
    {"IsAnySpeechPlaying", true, true, true},
};

class NoResultTest : public SimTest, public ::testing::WithParamInterface<NoResultCase> {};

TEST_P(NoResultTest, ThePluginGoesOnWithZeroFalseOrTheOrigin) {
  const NoResultCase& c = GetParam();
  if (c.native == nullptr) {
    World().SetNoResultForAll(true);
  } else {
    World().SetNoResult(c.native);
  }
  // A "cs_mrsadler" ped of the test's own, so the interaction stage has a target whether the
  // camp forms or not.
  uint32_t visitor = World().AddPed(kSadieModel, sim::Vec3{-550.0f, 2700.0f, 320.0f});

  // The set-up and a minute and more of routines: Sadie's first state is due after 60 s.
  RunFor(70000);
  EXPECT_EQ(Camp().setupDone != 0, c.campStands);

  World().SetTarget(visitor);
  RunFrames(3);
  EXPECT_EQ(World().ValidPromptCount() >= 7, c.promptsShown)
      << World().ValidPromptCount() << " valid prompts";
  if (CampPrompt(kPromptChat) != 0) World().CompleteHold(CampPrompt(kPromptChat));
  size_t before = Rec().Size();
  RunFor(30000);
  EXPECT_EQ(!World().SpokenLines().empty(), c.conversationPlays);

  // Still the plugin's frame loop: running, and yielding to the game frame after frame.
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);
  EXPECT_GT(Rec().Waits(before).size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Natives, NoResultTest, ::testing::ValuesIn(kNoResultCases),
                         [](const auto& info) {
                           return std::string(info.param.native != nullptr ? info.param.native
                                                                           : "EveryNative");
                         });

}  // namespace
