// The host's reload of the plugin: the library is freed and loaded afresh with zeroed statics
// while the world keeps the camp. The new instance goes on with that camp: no second camp, one
// set of seven prompts, the old instance's prompts deleted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "camp_state.h"
#include "life_fixture.h"
#include "runtime/process_record.h"
#include "settings_support.h"

namespace {

using life_test::CountCamp;
using life_test::Describe;

size_t NativeCallsSince(sim::Recorder& rec, size_t from) {
  size_t calls = 0;
  for (size_t i = from; i < rec.Size(); ++i) calls += rec[i].kind == sim::EventKind::Native;
  return calls;
}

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
  ASSERT_EQ(life_test::CampRecords().size(), 1u) << "the unload left no camp";
  sim::FreshLoad(Sim());
  EXPECT_TRUE(life_test::CampRecords().empty());
  RunFrames(1);
  EXPECT_EQ(LogLinesWith("no camp left by an earlier load of the plugin in this game"), 1u);
}

// Sadie went during play and the running game left her gone; a reload then is no loaded save.
// It goes on as the running game did: with RebuildWhenGone the camp comes back once the player
// is away, without it Sadie stays gone; either way each prop set stands once.
struct GoneBeforeReloadCase {
  const char* name;
  const char* settings;  // nullptr: no settings file
  bool comesBack;
};
void PrintTo(const GoneBeforeReloadCase& c, std::ostream* out) { *out << c.name; }

class ReloadAfterSadieWentTest : public LifeTest,
                                 public ::testing::WithParamInterface<GoneBeforeReloadCase> {};

TEST_P(ReloadAfterSadieWentTest, GoesOnAsTheRunningGameDidAndPlacesNoPropSetTwice) {
  if (GetParam().settings != nullptr) WriteSettings(GetParam().settings);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  RunFor(10000);
  // Near enough that RebuildWhenGone waits for the player to leave.
  PutPlayerMetresFromCamp(20.0f);
  const size_t peds = World().PedsCreated().size();
  World().Vanish(CampCharacter(camp::kSadie));
  RunFor(2000);
  sim::ReloadPlugin(Sim());
  RunFor(30000);

  life_test::CampCount count = CountCamp(World());
  EXPECT_EQ(count.sadies, 0u);
  EXPECT_EQ(count.firePropsets, 1u) << Describe(count);
  EXPECT_EQ(count.hangPropsets, 1u) << Describe(count);
  EXPECT_EQ(World().PedsCreated().size(), peds) << "built again beside the player";
  EXPECT_EQ(LogLinesWith("the game rebuilt the world"), 0u);

  PutPlayerMetresFromCamp(500.0f);
  RunFor(30000);
  count = CountCamp(World());
  EXPECT_EQ(count.sadies, GetParam().comesBack ? 1u : 0u) << Describe(count);
  EXPECT_EQ(count.firePropsets, 1u) << Describe(count);
  EXPECT_EQ(count.hangPropsets, 1u) << Describe(count);
  if (GetParam().comesBack) EXPECT_TRUE(life_test::IsOneCamp(count)) << Describe(count);
}

INSTANTIATE_TEST_SUITE_P(RebuildWhenGone, ReloadAfterSadieWentTest,
                         ::testing::Values(GoneBeforeReloadCase{"Off", nullptr, false},
                                           GoneBeforeReloadCase{
                                               "On", "[Camp]\nRebuildWhenGone = true\n", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies of the plugin under different file names in one game: each keeps its own camp
// across its reloads, and neither takes the other's.
TEST_F(LifeTest, TwoCopiesUnderOtherNamesTakeOnlyTheirOwnCamp) {
  const std::string first = Sim().Options().pluginPath;
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  const uint32_t firstSadie = CampCharacter(camp::kSadie);
  sim::Detach(Sim());

  Sim().SetPluginPath(folder_ + "/CampScene Copy.asi");
  sim::LoadIntoRunningGame(Sim());
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  const uint32_t secondSadie = CampCharacter(camp::kSadie);
  EXPECT_NE(secondSadie, firstSadie) << "the copy took the first plugin's camp";
  sim::Detach(Sim());
  EXPECT_EQ(life_test::CampRecords().size(), 2u);

  Sim().SetPluginPath(first);
  sim::LoadIntoRunningGame(Sim());
  RunFrames(1);
  EXPECT_EQ(CampCharacter(camp::kSadie), firstSadie);
  EXPECT_EQ(life_test::CampRecords().size(), 1u) << "the copy's camp waits for the copy";
}

// At the process's exit the game goes with it: the plugin hands back its script and nothing
// else, no log line, no camp left in an environment about to vanish.
TEST_F(LifeTest, AtTheProcessExitOnlyTheScriptIsUnregistered) {
  ASSERT_NO_FATAL_FAILURE(BuildCampAndTargetSadie());
  const std::string logBefore = settings_test::ReadWholeFile(LogPath());
  const size_t from = Rec().Size();
  sim::EndProcess(Sim());
  ASSERT_EQ(Rec().Size(), from + 1) << Dump(from);
  EXPECT_EQ(Rec()[from].kind, sim::EventKind::Unregister);
  EXPECT_EQ(settings_test::ReadWholeFile(LogPath()), logBefore);
  EXPECT_TRUE(life_test::CampRecords().empty());
}

// A camp turned off after a reload: what the earlier load built would stand on in the world,
// Sadie's seven prompts live with nobody handling them. The camp is retired once: each of its
// characters and objects marked as the script's own and deleted, its prompts deleted, and
// nothing else asked, then or at the next start.
TEST_F(LifeTest, ACampTurnedOffAfterAReloadIsRetiredOnce) {
  ASSERT_NO_FATAL_FAILURE(BuildCampAndTargetSadie());
  ASSERT_EQ(World().ValidPromptCount(), 7u);
  WriteSettings("[Camp]\nEnabled = false\n");
  sim::ReloadPlugin(Sim());
  const size_t from = Rec().Size();
  RunFor(10000);

  const life_test::CampCount count = CountCamp(World());
  EXPECT_EQ(count.sadies + count.dogs + count.horses + count.wolves, 0u) << Describe(count);
  EXPECT_EQ(count.objects, 0u) << Describe(count);
  EXPECT_EQ(World().ValidPromptCount(), 0u);
  EXPECT_EQ(Rec().Calls("PromptDelete", from).size(), 7u);
  EXPECT_EQ(Rec().Calls("DeletePed", from).size(), 4u);
  EXPECT_EQ(Rec().Calls("DeleteObject", from).size(), 5u);
  // The fire basin and the hang mix, placed in this world, go with the camp.
  EXPECT_EQ(Rec().Calls("DeletePropset", from).size(), 2u);
  for (const sim::PropsetRecord& propset : World().PropsetsCreated()) EXPECT_TRUE(propset.removed);
  const size_t asked = Rec().Calls("PromptIsValid", from).size() +
                       Rec().Calls("DoesEntityExist", from).size() +
                       Rec().Calls("GetEntityModel", from).size();
  EXPECT_EQ(NativeCallsSince(Rec(), from), asked + 7u + 2 * 9u + 2u)
      << "only what the camp made is asked about and deleted" << Dump(from);
  EXPECT_EQ(
      LogLinesWith("scene \"camp\" retired (turned off): 4 characters, 5 objects, 2 prop sets "
                   "and 7 prompts deleted"),
      1u);

  const size_t restart = Rec().Size();
  Sim().RestartScript();
  RunFor(5000);
  EXPECT_EQ(NativeCallsSince(Rec(), restart), 0u) << Dump(restart);
}

// Turned off and on again, the camp stands once: its prop sets left with it, so the set-up that
// builds it anew places the only fire basin and hang mix. After a loaded save the world holds
// none of them and may hand their numbers to others, so turning the camp off then deletes none.
TEST_F(LifeTest, ACampTurnedOffAndOnAgainStandsOnceWithItsPropSets) {
  ASSERT_NO_FATAL_FAILURE(BuildCampAndTargetSadie());
  WriteSettings("[Camp]\nEnabled = false\n");
  Sim().RestartScript();
  RunFor(5000);
  EXPECT_EQ(Rec().Count("DeletePropset"), 2u);
  WriteSettings("");
  Sim().RestartScript();
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStandsAgain());
  RunFor(5000);
  const life_test::CampCount count = CountCamp(World());
  EXPECT_TRUE(life_test::IsOneCamp(count)) << Describe(count);

  // Turned off in the file, then a save loaded: the start after the load retires the camp in a
  // world that holds nothing it made.
  WriteSettings("[Camp]\nEnabled = false\n");
  Sim().LoadSave(300);
  RunFor(15000);
  EXPECT_EQ(LogLinesWith("scene \"camp\" retired (turned off): 0 characters, 0 objects, 0 prop "
                         "sets and 0 prompts deleted"),
            1u);
  EXPECT_EQ(Rec().Count("DeletePropset"), 2u) << "a prop set deleted in a world rebuilt by a load";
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
