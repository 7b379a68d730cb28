// [Camp] RebuildWhenGone: a Sadie who goes during play comes back with what else is missing
// once the player is at least 150 m from the camp's heart, and never while the player could
// watch; at its default a Sadie gone stays gone.

#include <gtest/gtest.h>

#include <string>

#include "camp_state.h"
#include "life_fixture.h"

namespace {

using life_test::CountCamp;
using life_test::Describe;

constexpr char kRebuiltLine[] = "from the camp: building the camp again";
constexpr char kWaitingLine[] = "the camp is built again once the player is 150 m from it";

struct AwayCase {
  const char* name;
  const char* settings;  // nullptr: no settings file
  float playerMetres;    // from the camp's heart, east
  bool rebuilt;
};
void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }

constexpr char kOn[] = "[Camp]\nRebuildWhenGone = true\n";

const AwayCase kAwayCases[] = {
    {"OffFarAway", nullptr, 500.0f, false},
    {"OffInTheFileFarAway", "[Camp]\nRebuildWhenGone = false\n", 500.0f, false},
    {"OnNear", kOn, 20.0f, false},
    {"OnJustInside", kOn, 149.0f, false},
    {"OnJustOutside", kOn, 151.0f, true},
    {"OnFarAway", kOn, 500.0f, true},
};

class RebuildWhenGoneTest : public LifeTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(RebuildWhenGoneTest, SadieComesBackOnlyWhenOnAndThePlayerIsAway) {
  if (GetParam().settings != nullptr) WriteSettings(GetParam().settings);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  RunFor(10000);
  const uint32_t sadie = CampCharacter(camp::kSadie), dog = CampCharacter(camp::kDog);
  const size_t peds = World().PedsCreated().size(), objects = World().ObjectsCreated().size();
  const size_t propsets = World().PropsetsCreated().size();
  PutPlayerMetresFromCamp(GetParam().playerMetres);
  World().Vanish(sadie);
  RunFor(60000);

  if (GetParam().rebuilt) {
    EXPECT_NE(CampCharacter(camp::kSadie), sadie);
    EXPECT_EQ(CampCharacter(camp::kDog), dog) << "the dog was there and is not spawned again";
    EXPECT_EQ(World().PedsCreated().size(), peds + 1) << "only Sadie was missing";
    EXPECT_EQ(World().ObjectsCreated().size(), objects);
    EXPECT_EQ(World().PropsetsCreated().size(), propsets);
    EXPECT_TRUE(life_test::IsOneCamp(CountCamp(World()))) << Describe(CountCamp(World()));
    EXPECT_EQ(Camp().setupDone, 1);
    EXPECT_EQ(LogLinesWith(kRebuiltLine), 1u);
  } else {
    EXPECT_EQ(CampCharacter(camp::kSadie), sadie);
    EXPECT_EQ(World().PedsCreated().size(), peds);
    EXPECT_EQ(CountCamp(World()).sadies, 0u);
    EXPECT_EQ(LogLinesWith(kRebuiltLine), 0u);
  }
  const bool waits = GetParam().settings == kOn && !GetParam().rebuilt;
  EXPECT_EQ(LogLinesWith(kWaitingLine), waits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Player, RebuildWhenGoneTest, ::testing::ValuesIn(kAwayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The player watches from nearby, then walks off: the camp comes back once the player is away,
// and the wait is told once however long it lasts.
TEST_F(LifeTest, ACampWaitingForThePlayerComesBackOnceThePlayerLeaves) {
  WriteSettings(kOn);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  const uint32_t sadie = CampCharacter(camp::kSadie);
  PutPlayerMetresFromCamp(30.0f);
  World().Vanish(sadie);
  RunFor(120000);
  EXPECT_EQ(Camp().setupDone, 1);
  EXPECT_EQ(CountCamp(World()).sadies, 0u);
  PutPlayerMetresFromCamp(300.0f);
  RunFor(30000);
  EXPECT_EQ(CountCamp(World()).sadies, 1u);
  EXPECT_NE(CampCharacter(camp::kSadie), sadie);
  EXPECT_EQ(LogLinesWith(kWaitingLine), 1u);
  EXPECT_EQ(LogLinesWith(kRebuiltLine), 1u);
}

// Switched on, the setting asks the game nothing while Sadie is there: the player's position
// is read only once she is gone.
TEST_F(LifeTest, RebuildWhenGoneAsksNothingWhileSadieIsThere) {
  WriteSettings(kOn);
  ASSERT_NO_FATAL_FAILURE(RunUntilCampStands());
  RunFor(300000);
  const uint32_t player = World().PlayerPed();
  size_t playerReads = 0;
  for (size_t i : Rec().Calls("GetEntityCoords")) playerReads += Rec()[i].args.at(0) == player;
  EXPECT_EQ(playerReads, 0u);
  World().Vanish(CampCharacter(camp::kSadie));
  const size_t gone = Rec().Size();
  RunFrames(3);
  for (size_t i : Rec().Calls("GetEntityCoords", gone))
    playerReads += Rec()[i].args.at(0) == player;
  EXPECT_EQ(playerReads, 3u) << Dump(gone);
}

}  // namespace
