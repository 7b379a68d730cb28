// The player's death: the game respawns the player as a new ped, and the next conversation's
// player lines go to that ped; nothing of the camp changes.

#include <gtest/gtest.h>

#include <vector>

#include "camp_state.h"
#include "life_fixture.h"

namespace {

// Simulated milliseconds between the death and the respawn; the test runs 1000 more, 11000 in all,
// so the new ped is read only after the respawn.
constexpr uint32_t kRespawnAfterMs = 10000;

TEST_F(LifeTest, AfterARespawnThePlayersLinesGoToTheNewPed) {
  ASSERT_NO_FATAL_FAILURE(BuildCampAndTargetSadie());
  const uint32_t deadPed = World().PlayerPed();
  World().KillPlayer(kRespawnAfterMs);
  RunFor(kRespawnAfterMs + 1000);
  ASSERT_FALSE(World().PlayerDead());
  const uint32_t newPed = World().PlayerPed();
  // Were both handles equal, the speaker checks below could not tell the new ped from the dead
  // one.
  ASSERT_NE(newPed, deadPed);

  // Lines spoken before this point may rightly name the old ped, so the loop starts counting here.
  const size_t linesBefore = World().SpokenLines().size();
  World().SetTarget(CampCharacter(camp::kSadie));
  ASSERT_TRUE(RunUntil([this] { return World().ValidPromptCount() == 7; }, 10));
  ASSERT_TRUE(World().CompleteHold("Chat"));
  RunFor(60000);

  const std::vector<sim::SpokenLine>& lines = World().SpokenLines();
  ASSERT_GT(lines.size(), linesBefore) << "no conversation was played";
  size_t byPlayer = 0, bySadie = 0;
  for (size_t i = linesBefore; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].speaker, deadPed) << lines[i].lineName << " went to the dead ped";
    byPlayer += lines[i].speaker == newPed ? 1 : 0;
    bySadie += lines[i].speaker == CampCharacter(camp::kSadie) ? 1 : 0;
  }
  EXPECT_GT(byPlayer, 0u);
  EXPECT_GT(bySadie, 0u);
  // A line from a third speaker lands in neither count: 3 and 1 out of 5 new lines gives 4, and
  // fails.
  EXPECT_EQ(byPlayer + bySadie, lines.size() - linesBefore);
  EXPECT_TRUE(life_test::IsOneCamp(life_test::CountCamp(World())))
      << life_test::Describe(life_test::CountCamp(World()));
}

}  // namespace
