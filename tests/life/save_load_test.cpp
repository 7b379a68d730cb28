// A loaded save: the host starts the script again in a world rebuilt without the camp, which
// comes back once, whether the routines or a conversation ran when the load came and whether
// Sadie still stood; a start of the script with Sadie still there builds nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp_state.h"
#include "life_fixture.h"

namespace {

using life_test::CountCamp;
using life_test::Describe;
using life_test::IsOneCamp;

constexpr uint64_t kLoadingFrames = 300;
constexpr char kRebuildLine[] = "the game rebuilt the world (a save was loaded)";

// Where the script stands when the save is loaded.
enum class LoadMoment { kAfterTheCampStands, kDuringAConversation };

class SaveLoadTest : public LifeTest, public ::testing::WithParamInterface<LoadMoment> {
 protected:
  void RunToTheMoment() {
    switch (GetParam()) {
      case LoadMoment::kAfterTheCampStands:
        ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
        RunFor(90000);
        return;
      case LoadMoment::kDuringAConversation:
        ASSERT_NO_FATAL_FAILURE(BuildCampAndTargetSadie());
        World().CompleteHold("Chat");
        ASSERT_TRUE(RunUntil([this] { return World().SpokenLines().size() >= 2; }, 300));
        return;
    }
  }
};

TEST_P(SaveLoadTest, TheCampComesBackOnceWithItsPropsetsAndRoutines) {
  ASSERT_NO_FATAL_FAILURE(RunToTheMoment());
  const size_t pedsBefore = World().PedsCreated().size();
  Sim().LoadSave(kLoadingFrames);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStandsAgain());

  const life_test::CampCount count = CountCamp(World());
  EXPECT_TRUE(IsOneCamp(count)) << Describe(count);
  EXPECT_GT(World().PedsCreated().size(), pedsBefore) << "nothing was spawned after the load";
  EXPECT_EQ(CampStep(camp::kSadie), 0) << "Sadie's day begins afresh";

  World().SetTarget(CampCharacter(camp::kSadie));
  ASSERT_TRUE(RunUntil([this] { return World().ValidPromptCount() == 7; }, 10));
  EXPECT_EQ(CountCamp(World()).validPrompts, 7u);
  RunFor(30000);
  EXPECT_TRUE(IsOneCamp(CountCamp(World()))) << Describe(CountCamp(World()));
}

// A load that comes while the camp stands is told once in the log.
TEST_P(SaveLoadTest, TheLogTellsOfTheRebuiltWorldOnce) {
  ASSERT_NO_FATAL_FAILURE(RunToTheMoment());
  Sim().LoadSave(kLoadingFrames);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStandsAgain());
  EXPECT_EQ(LogLinesWith(kRebuildLine), 1u);
}

std::string MomentName(const ::testing::TestParamInfo<LoadMoment>& info) {
  constexpr const char* kNames[] = {"AfterTheCampStands", "DuringAConversation"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(When, SaveLoadTest,
                         ::testing::Values(LoadMoment::kAfterTheCampStands,
                                           LoadMoment::kDuringAConversation),
                         MomentName);

// A second load after the first: still one camp.
TEST_F(LifeTest, TwoLoadsInARowLeaveOneCamp) {
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  for (int load = 0; load < 2; ++load) {
    Sim().LoadSave(kLoadingFrames);
    ASSERT_NO_FATAL_FAILURE(RunUntilCampStandsAgain());
  }
  EXPECT_TRUE(IsOneCamp(CountCamp(World()))) << Describe(CountCamp(World()));
  EXPECT_EQ(LogLinesWith(kRebuildLine), 2u);
}

// Sadie went during play, then a save was loaded: the loaded world holds nothing of the camp,
// so it comes back once, with its log line, whether or not the camp was to come back by itself
// and whether or not the game hands the old numbers, hers among them, to strangers.
struct LoadAfterSadieWentCase {
  const char* name;
  const char* settings;  // nullptr: no settings file
  bool numbersHandedOutAgain;
};
void PrintTo(const LoadAfterSadieWentCase& c, std::ostream* out) { *out << c.name; }

class LoadAfterSadieWentTest : public LifeTest,
                               public ::testing::WithParamInterface<LoadAfterSadieWentCase> {};

TEST_P(LoadAfterSadieWentTest, TheCampComesBackOnceWithItsLogLine) {
  if (GetParam().settings != nullptr) WriteSettings(GetParam().settings);
  World().SetHandlesReusedAfterLoad(GetParam().numbersHandedOutAgain);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  RunFor(10000);
  // Near enough that RebuildWhenGone waits for the player to leave.
  PutPlayerMetresFromCamp(20.0f);
  World().Vanish(CampCharacter(camp::kSadie));
  RunFor(5000);
  ASSERT_EQ(CountCamp(World()).sadies, 0u) << "built again beside the player";
  const size_t pedsBefore = World().PedsCreated().size();

  Sim().LoadSave(kLoadingFrames);
  ASSERT_TRUE(RunUntil([this] { return !Sim().Loading(); }, kLoadingFrames + 1));
  RunFrames(2);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStandsAgain());
  RunFor(30000);

  const life_test::CampCount count = CountCamp(World());
  EXPECT_TRUE(IsOneCamp(count)) << Describe(count);
  EXPECT_EQ(World().PedsCreated().size(), pedsBefore + 4) << "each character made once";
  EXPECT_EQ(World().Find(CampCharacter(camp::kSadie))->model, plugin_log::kSadieModel);
  EXPECT_EQ(LogLinesWith(kRebuildLine), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    RebuildWhenGone, LoadAfterSadieWentTest,
    ::testing::Values(LoadAfterSadieWentCase{"Off", nullptr, false},
                      LoadAfterSadieWentCase{"On", "[Camp]\nRebuildWhenGone = true\n", false},
                      LoadAfterSadieWentCase{"OffWithNumbersHandedOutAgain", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The host starts the script again in a world that kept the camp: the prompts it still holds
// are deleted and nothing is built; the first tick asks only its gate of Sadie.
TEST_F(LifeTest, ARestartWithSadieStillThereBuildsNothing) {
  ASSERT_NO_FATAL_FAILURE(BuildCampAndTargetSadie());
  World().ClearTarget();
  RunFor(5000);
  const life_test::CampCount before = CountCamp(World());
  const size_t peds = World().PedsCreated().size(), objects = World().ObjectsCreated().size();
  const size_t propsets = World().PropsetsCreated().size();
  Sim().RestartScript();
  const size_t restart = Rec().Size();
  RunFor(120000);

  EXPECT_EQ(World().PedsCreated().size(), peds);
  EXPECT_EQ(World().ObjectsCreated().size(), objects);
  EXPECT_EQ(World().PropsetsCreated().size(), propsets);
  for (const char* never : {"IsModelValid", "CreatePed", "CreateObject", "RequestPropset"}) {
    EXPECT_TRUE(Rec().Calls(never, restart).empty()) << never << Dump(restart);
  }
  const std::vector<size_t> waits = Rec().Waits(restart);
  ASSERT_FALSE(waits.empty());
  const std::vector<size_t> asked = Rec().Calls("DoesEntityExist", restart, waits[0]);
  ASSERT_EQ(asked.size(), 1u) << Dump(restart);
  EXPECT_EQ(Rec()[asked[0]].args.at(0), CampCharacter(camp::kSadie));
  EXPECT_EQ(before.sadies, 1u);
  EXPECT_EQ(LogLinesWith(kRebuildLine), 0u);
  EXPECT_EQ(CountCamp(World()).sadies, 1u);
}

// The game hands the old world's numbers out again after a load: Sadie's old number is now a
// stranger, the dog's too, each object's another object. None of them is taken for the camp,
// which is built once more, whole.
TEST_F(LifeTest, OldNumbersHandedToOthersAfterALoadAreNotTakenForTheCamp) {
  World().SetHandlesReusedAfterLoad(true);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  RunFor(10000);
  const SceneState before = Camp();
  Sim().LoadSave(kLoadingFrames);
  ASSERT_NE(World().Find(before.characters[camp::kDog]), nullptr);
  ASSERT_TRUE(World().Find(before.characters[camp::kDog])->exists)
      << "the knob hands the dog's number out again";
  // Sadie's old number names someone again: wait for the script's first tick after the load
  // rather than for a Sadie who exists.
  ASSERT_TRUE(RunUntil([this] { return !Sim().Loading(); }, kLoadingFrames + 1));
  RunFrames(2);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStandsAgain());

  EXPECT_TRUE(IsOneCamp(CountCamp(World()))) << Describe(CountCamp(World()));
  EXPECT_EQ(LogLinesWith(kRebuildLine), 1u);
  // The camp's models, as the set-up's tables in the game's data give them.
  const std::pair<uint32_t, uint32_t> characters[] = {
      {CampCharacter(camp::kSadie), plugin_log::kSadieModel},
      {CampCharacter(camp::kDog), plugin_log::kDogModel},
      {CampCharacter(camp::kHorse), 0xDDAE9AEA},
      {CampCharacter(camp::kWolf), plugin_log::kWolfModel},
  };
  constexpr uint32_t kObjectModels[] = {0x4D49B02E, 0x4D49B02E, 0xCD805356, 0x4F93FEB8, 0x00B19AC5};
  for (const auto& [handle, model] : characters) {
    ASSERT_NE(World().Find(handle), nullptr);
    EXPECT_EQ(World().Find(handle)->model, model) << "ped " << handle;
  }
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(World().Find(Camp().objects[i]), nullptr);
    EXPECT_EQ(World().Find(Camp().objects[i])->model, kObjectModels[i]) << "object " << i;
    EXPECT_NE(Camp().objects[i], before.objects[i]) << "object " << i;
  }
}

}  // namespace
