// The host's reload of the plugin: the library is freed and loaded afresh with zeroed statics
// while the world keeps the camp. The new instance goes on with that camp: no second camp, one
// set of seven prompts, the old instance's prompts deleted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "camp_state.h"
#include "life_fixture.h"
#include "runtime/process_record.h"

namespace {

using life_test::CountCamp;
using life_test::Describe;

std::vector<uint32_t> PromptHandles() {
  return {CampPrompt(kPromptLongTime), CampPrompt(kPromptChat),    CampPrompt(kPromptFlirt),
          CampPrompt(kPromptGoodbye),  CampPrompt(kPromptEmpathy), CampPrompt(kPromptGreet),
          CampPrompt(kPromptSeduce)};
}

TEST_F(LifeTest, EachReloadGoesOnWithTheCampAndReplacesItsPrompts) {
  ASSERT_NO_FATAL_FAILURE(BuildCampAndTargetSadie());
  const uint32_t sadie = CampCharacter(camp::kSadie);
  const size_t peds = World().PedsCreated().size(), objects = World().ObjectsCreated().size();
  const size_t propsets = World().PropsetsCreated().size();

  for (int reload = 1; reload <= 2; ++reload) {
    SCOPED_TRACE(reload);
    const std::vector<uint32_t> oldPrompts = PromptHandles();
    sim::ReloadPlugin(Sim());
    // The target stays: the new instance registers its prompts on its first tick.
    ASSERT_TRUE(RunUntil([this] { return World().ValidPromptCount() == 7; }, 10));
    RunFor(30000);

    EXPECT_EQ(CampCharacter(camp::kSadie), sadie);
    EXPECT_EQ(World().PedsCreated().size(), peds);
    EXPECT_EQ(World().ObjectsCreated().size(), objects);
    EXPECT_EQ(World().PropsetsCreated().size(), propsets);
    EXPECT_EQ(World().ValidPromptCount(), 7u);
    for (uint32_t old : oldPrompts) {
      ASSERT_NE(World().FindPrompt(old), nullptr);
      EXPECT_TRUE(World().FindPrompt(old)->deleted) << "prompt " << old << " of the old instance";
    }
    EXPECT_TRUE(life_test::IsOneCamp(CountCamp(World()))) << Describe(CountCamp(World()));
    EXPECT_EQ(LogLinesWith("camp of the earlier load of the plugin found: going on with it"), 1u);
  }
}

// The routines go on from where the old instance left them: the step indices and the shared
// timer are handed on as they were.
TEST_F(LifeTest, AReloadKeepsTheRoutinesWhereTheyWere) {
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  RunFor(400000);
  const SceneState before = Camp();
  sim::ReloadPlugin(Sim());
  RunFrames(1);
  for (int routine = 0; routine < 4; ++routine) {
    EXPECT_EQ(Camp().steps[routine], before.steps[routine]) << "routine " << routine;
  }
  EXPECT_EQ(Camp().lastStepTick, before.lastStepTick);
  EXPECT_EQ(Camp().setupDone, 1);
}

// A reload, then a save loaded: the camp handed on is gone with the world and is built once.
TEST_F(LifeTest, AReloadThenALoadedSaveLeaveOneCamp) {
  ASSERT_NO_FATAL_FAILURE(BuildCampAndTargetSadie());
  sim::ReloadPlugin(Sim());
  RunFor(5000);
  Sim().LoadSave(300);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStandsAgain());
  World().SetTarget(CampCharacter(camp::kSadie));
  ASSERT_TRUE(RunUntil([this] { return World().ValidPromptCount() == 7; }, 10));
  EXPECT_TRUE(life_test::IsOneCamp(CountCamp(World()))) << Describe(CountCamp(World()));
}

// The stand-in's two loads: a reload keeps what the process holds, a new process does not.
TEST_F(LifeTest, ANewGameProcessFindsNoCampHandedOn) {
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  sim::Detach(Sim());
  ASSERT_NE(std::getenv(kProcessRecordName), nullptr) << "the unload left no camp";
  sim::FreshLoad(Sim());
  EXPECT_EQ(std::getenv(kProcessRecordName), nullptr);
  RunFrames(1);
  EXPECT_EQ(LogLinesWith("no camp left by an earlier load of the plugin in this game"), 1u);
}

// A library unloaded before its script ever started has nothing to hand on, and must not wipe
// the camp the instance before it left.
TEST_F(LifeTest, AnInstanceThatNeverStartedLeavesTheRecordItFoundUntouched) {
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  const uint32_t sadie = CampCharacter(camp::kSadie);
  sim::ReloadPlugin(Sim());  // left, not yet taken: the new script starts in the next frame
  sim::ReloadPlugin(Sim());
  RunFrames(1);
  EXPECT_EQ(CampCharacter(camp::kSadie), sadie);
  EXPECT_EQ(CountCamp(World()).sadies, 1u);
}

}  // namespace
