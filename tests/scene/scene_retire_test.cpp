// The retire path in the stand-in, with a small fixture of what a scene may find it made: its
// characters and objects where the handle still names the model made are marked as the
// script's own and deleted; a stranger who inherited a handle number, an entity already gone and
// a handle never made are left; every stored prompt the game holds valid is deleted, beyond any
// count the definition has now. Every call pushes the words the game's record gives it.

#include "scene/scene_retire.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/game_natives_table.h"
#include "sim/catalogue.h"
#include "sim_fixture.h"

namespace {

constexpr Hash kReaderModel = 0x0D4C8DB0;
constexpr Hash kLampModel = 0x4D49B02E;
constexpr Hash kOtherModel = 0x6A1E3C5B;

class SceneRetireTest : public BareSimTest {
 protected:
  void SetUp() override {
    BareSimTest::SetUp();
    std::strcpy(identity_.key, "quiet_reader");
    identity_.characterModels[0] = kReaderModel;
    identity_.characterModels[1] = kReaderModel;
    identity_.characterModels[2] = kReaderModel;
    identity_.objectModels[0] = kLampModel;
    identity_.objectModels[4] = kLampModel;
    reader_ = World().AddPed(kReaderModel, sim::Vec3{});
    // The number the scene kept for its second character now names someone else.
    stranger_ = World().AddPed(kOtherModel, sim::Vec3{});
    gone_ = World().AddPed(kReaderModel, sim::Vec3{});
    World().Vanish(gone_);
    lamp_ = World().AddObject(kLampModel, sim::Vec3{});
    otherObject_ = World().AddObject(kOtherModel, sim::Vec3{});
    state_.characters[0] = reader_;
    state_.characters[1] = stranger_;
    state_.characters[2] = gone_;
    state_.objects[0] = lamp_;
    state_.objects[4] = otherObject_;  // made as a lamp, now of another model
    firstPrompt_ = World().AddPrompt("Ask about the journal");
    lastPrompt_ = World().AddPrompt("Ask about the walk");
    stalePrompt_ = World().AddPrompt("Long gone");
    World().InvalidatePrompt(stalePrompt_);
    state_.prompts[0] = firstPrompt_;
    state_.prompts[3] = stalePrompt_;
    state_.prompts[kMaxPrompts - 1] = lastPrompt_;  // beyond the one prompt the file has now
    state_.setupDone = 1;
  }

  Retired Retire() {
    Retired retired{};
    RegisterScript([this, &retired] { retired = RetireScene(identity_, state_, "turned off"); });
    RunFrames(1);
    return retired;
  }

  SceneIdentity identity_{};
  SceneState state_{};
  uint32_t reader_ = 0, stranger_ = 0, gone_ = 0, lamp_ = 0, otherObject_ = 0;
  uint32_t firstPrompt_ = 0, lastPrompt_ = 0, stalePrompt_ = 0;
};

TEST_F(SceneRetireTest, DeletesOnlyWhatStillNamesTheModelItMadeAndEveryStoredPrompt) {
  const Retired retired = Retire();
  EXPECT_EQ(retired.characters, 1);
  EXPECT_EQ(retired.objects, 1);
  EXPECT_EQ(retired.prompts, 2);

  EXPECT_TRUE(World().Get(reader_).deleted);
  EXPECT_TRUE(World().Get(lamp_).deleted);
  EXPECT_TRUE(World().Get(stranger_).exists) << "a stranger with the scene's old number";
  EXPECT_TRUE(World().Get(otherObject_).exists);
  EXPECT_FALSE(World().Get(gone_).deleted);
  EXPECT_EQ(World().Deletions(), 2);
  EXPECT_TRUE(World().FindPrompt(firstPrompt_)->deleted);
  EXPECT_TRUE(World().FindPrompt(lastPrompt_)->deleted);
  EXPECT_FALSE(World().FindPrompt(stalePrompt_)->deleted);

  // Five handles were made; nothing is asked about the slots never used.
  EXPECT_EQ(Rec().Count("DoesEntityExist"), 5u);
  EXPECT_EQ(Rec().Count("PromptIsValid"), 3u);

  // The slot holds no scene any more.
  EXPECT_EQ(identity_.key[0], '\0');
  EXPECT_EQ(state_.characters[0], 0u);
  EXPECT_EQ(state_.prompts[kMaxPrompts - 1], 0u);
  EXPECT_EQ(state_.setupDone, 0);
}

// Each deletion is of the handle just marked as the script's own, and every word is the kind the
// game's record reads.
TEST_F(SceneRetireTest, MarksEachEntityBeforeDeletingItAndPushesWhatTheGameReads) {
  Retire();
  size_t deletions = 0;
  for (size_t i = 0; i < Rec().Size(); ++i) {
    const sim::Event& event = Rec()[i];
    if (event.kind != sim::EventKind::Native) continue;
    const game_table::GameNative* native =
        game_table::FindGameNative(game_table::GameNatives(), event.hash);
    if (native == nullptr) {
      native = game_table::FindGameNative(game_table::MoreGameNatives(), event.hash);
    }
    ASSERT_NE(native, nullptr) << std::hex << event.hash;
    EXPECT_EQ(game_table::WordsMisfit(*native, event.args), "") << native->name;
    if (native->name != "DeletePed" && native->name != "DeleteObject") continue;
    ++deletions;
    ASSERT_GE(i, 1u);
    const sim::Event& mark = Rec()[i - 1];
    EXPECT_EQ(mark.hash, sim::HashOf("SetEntityAsMissionEntity"));
    const uint64_t deleted = native->name == "DeletePed" ? reader_ : lamp_;
    EXPECT_EQ(mark.args, (std::vector<uint64_t>{deleted, 1, 1})) << native->name;
    EXPECT_EQ(event.outEntity, 0u) << "the slot as the game left it";
  }
  EXPECT_EQ(deletions, 2u);
}

}  // namespace
