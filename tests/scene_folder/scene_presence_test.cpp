// Scenes that come and go with the world, in the stand-in game with the example scene beside the
// camp: built when its conditions come to hold (an hour window across midnight, the weather, the
// player's distance with its margin), ended by the retire path when they stop holding, never
// while the player is within 100 m of anything it made, and built again at state 0. A routine
// state by the hour acts at its hour. The conditions are written in the scene's file, as a
// modder writes them, so each case goes the whole way from the file to the world.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "scene_folder_fixture.h"

namespace {

constexpr uint32_t kRain = sim::Joaat("RAIN");
constexpr uint32_t kThunder = sim::Joaat("THUNDERSTORM");
constexpr uint32_t kSunny = sim::Joaat("SUNNY");
// A crate 150 m north of her bench: the player may be far from her and still near it.
constexpr char kFarCrate[] =
    "\n[[objects]]\nmodel = 0x0000CCCC\nplace = [-312.604, 941.225, 117.842]\n";
constexpr char kLeftLine[] =
    "scene \"quiet_reader\" retired (its conditions no longer hold): 1 characters";

sim::Vec3 FromBench(float east, float north) {
  return {kBench.x + east, kBench.y + north, kBench.z};
}

float Between(sim::Vec3 a, sim::Vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

// A change of the world, and whether the scene is to stand a few seconds after it.
struct WorldStep {
  const char* what;
  std::function<void(sim::World&)> change;
  bool there;
};

struct PresenceCase {
  const char* name;
  const char* present;  // the keys of the file's [present] table
  // At noon, in the sun, with the player at his spawn nearly 2 km away, none of the conditions
  // holds: the scene is read but not built at the start.
  std::vector<WorldStep> steps;
};

void PrintTo(const PresenceCase& c, std::ostream* out) { *out << c.name; }

auto Clock(int hour, int minute) {
  return [=](sim::World& world) { world.SetClock(hour, minute); };
}
auto Weather(uint32_t type) {
  return [=](sim::World& world) { world.SetWeather(type); };
}
auto Turning(uint32_t type, uint32_t next) {
  return [=](sim::World& world) { world.SetWeatherTurning(type, next, 0.6f); };
}
auto PlayerEastOfBench(float metres) {
  return [=](sim::World& world) { world.TeleportPlayer(FromBench(metres, 0)); };
}

const PresenceCase kCases[] = {
    {"hours_across_midnight",
     "hours = [21, 5]",
     {{"at 20:59", Clock(20, 59), false},
      {"at 21:00", Clock(21, 0), true},
      {"at 23:30", Clock(23, 30), true},
      {"at 00:10", Clock(0, 10), true},
      {"at 04:59", Clock(4, 59), true},
      {"at 05:00", Clock(5, 0), false},
      {"at 12:00", Clock(12, 0), false},
      {"at 22:00 again", Clock(22, 0), true}}},
    {"weather",
     "weather = [\"RAIN\", \"THUNDERSTORM\"]",
     {{"rain", Weather(kRain), true},
      {"thunder", Weather(kThunder), true},
      {"thunder turning to sun", Turning(kThunder, kSunny), true},
      {"sun", Weather(kSunny), false},
      {"sun turning to rain", Turning(kSunny, kRain), false},
      {"rain again", Weather(kRain), true}}},
    {"distance_with_its_margin",
     "within = 150.0",
     {{"160 m out", PlayerEastOfBench(160), false},
      {"149 m out", PlayerEastOfBench(149), true},
      {"170 m out, inside the margin", PlayerEastOfBench(170), true},
      {"174 m out", PlayerEastOfBench(174), true},
      {"176 m out, past the margin", PlayerEastOfBench(176), false},
      {"170 m out, coming back", PlayerEastOfBench(170), false},
      {"140 m out", PlayerEastOfBench(140), true}}},
};

class PresenceTest : public SceneFolderTest {
 protected:
  // The example with a [present] table of these keys under its name.
  static std::string WithPresent(const char* keys, const std::string& rest = "") {
    const std::string name = "name = \"quiet_reader\"\n";
    return ExampleWith(name, name + "\n[present]\n" + keys + "\n") + rest;
  }
  void StartWith(const std::string& text) {
    PutScene("quiet_reader.toml", text);
    ASSERT_NO_FATAL_FAILURE(RunUntilBothStand());
  }
  size_t Count(const char* native) { return Rec().Count(native); }
  // Each deletion of a ped or object, with how far the player stood from it.
  void WatchDeletions() {
    for (const char* native : {"DeletePed", "DeleteObject"}) {
      World().SetOverride(native, [this](sim::NativeCall& call) {
        const uint32_t handle = *call.Pointer<uint32_t>(0);
        if (const sim::EntityState* entity = World().Find(handle)) {
          deletedAt_.push_back(Between(entity->pos, World().PlayerPosition()));
        }
        call.RunDefault();
      });
    }
  }
  std::vector<float> deletedAt_;
};

class PresenceCaseTest : public PresenceTest, public ::testing::WithParamInterface<PresenceCase> {};

// Each condition builds and ends the scene: one reader at most, built anew at each coming and
// deleted once at each going, every time far from the player.
TEST_P(PresenceCaseTest, BuildsAndEndsTheSceneByItsCondition) {
  const PresenceCase& c = GetParam();
  WatchDeletions();
  PutScene("quiet_reader.toml", WithPresent(c.present));
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone && gScenes.count == 2; }, 60000 / 33))
      << "the camp does not stand, or the reader's file is not read";
  RunFor(2500);
  EXPECT_TRUE(LogHas(kReadLine));
  ASSERT_TRUE(PedsAtTheBench().empty()) << "she is built at noon, in the sun, far away";
  EXPECT_EQ(PedsCreatedAt(kBench), 0u);
  size_t comings = 0, goings = 0;
  bool there = false;
  for (const WorldStep& step : c.steps) {
    step.change(World());
    RunFor(2500);
    const size_t standing = PedsAtTheBench().size();
    ASSERT_LE(standing, 1u) << step.what << ": two of her";
    EXPECT_EQ(standing == 1, step.there) << step.what;
    if (step.there && !there) ++comings;
    if (!step.there && there) ++goings;
    there = step.there;
  }
  EXPECT_EQ(PedsCreatedAt(kBench), comings) << "built anew at each coming, only then";
  EXPECT_EQ(Count("DeletePed"), goings) << "deleted once at each going";
  EXPECT_EQ(LogLinesStartingWith(kLeftLine).size(), goings);
  for (float distance : deletedAt_) EXPECT_GT(distance, 100.0f);
  EXPECT_EQ(Count("GetCurrentLanguage"), 0u) << "no scene writes a table of languages";
}

INSTANTIATE_TEST_SUITE_P(EachCondition, PresenceCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Her conditions stop holding while the player stands beside her: she stays until he is more
// than 100 m from her and from the crate she made 150 m away, and goes then, once.
TEST_F(PresenceTest, NeverEndsWhileThePlayerIsWithin100MetresOfAnythingItMade) {
  World().TeleportPlayer(FromBench(20, 0));
  World().SetClock(22, 0);
  ASSERT_NO_FATAL_FAILURE(StartWith(WithPresent("hours = [21, 5]", kFarCrate)));
  WatchDeletions();
  const uint32_t reader = Reader();
  World().SetClock(12, 0);
  RunFor(10000);
  EXPECT_EQ(PedsAtTheBench().size(), 1u);
  EXPECT_TRUE(
      LogHas("scene \"quiet_reader\" is to leave: its conditions no longer hold; it goes "
             "once the player is 100 m from all it made"));
  // 190 m from her, 40 m from the crate.
  World().TeleportPlayer(FromBench(0, 190));
  RunFor(5000);
  EXPECT_EQ(Count("DeletePed") + Count("DeleteObject"), 0u) << "the crate is in view";
  World().RidePlayerTo(FromBench(0, 400));
  ASSERT_TRUE(RunUntil([&] { return Count("DeleteObject") > 0; }, 30000 / 33));
  RunFor(1000);
  EXPECT_FALSE(World().Find(reader)->exists);
  EXPECT_EQ(Count("DeletePed"), 1u);
  EXPECT_EQ(Count("DeleteObject"), 1u);
  ASSERT_EQ(deletedAt_.size(), 2u);
  for (float distance : deletedAt_) EXPECT_GT(distance, 100.0f);
  // The crate, the nearer, goes at the first reading that finds the player past 100 m of it.
  EXPECT_LT(std::min(deletedAt_[0], deletedAt_[1]), 110.0f);
}

// The hour comes back before the player left: she stays as she was, the same ped, nothing
// deleted; when it comes back after she went, she is built anew at the first state of her day.
TEST_F(PresenceTest, StaysWhenItsConditionsHoldAgainAndComesBackAtStateZero) {
  World().TeleportPlayer(FromBench(20, 0));
  World().SetClock(22, 0);
  ASSERT_NO_FATAL_FAILURE(StartWith(WithPresent("hours = [21, 5]")));
  RunFor(61000);
  const uint32_t reader = Reader();
  ASSERT_EQ(ReaderScene().state.steps[0], 1) << "coffee taken after a minute";
  World().SetClock(6, 0);
  RunFor(3000);
  World().SetClock(23, 0);
  RunFor(3000);
  EXPECT_TRUE(LogHas("scene \"quiet_reader\" stays: its conditions hold again before it left"));
  EXPECT_EQ(Reader(), reader);
  EXPECT_EQ(ReaderScene().state.steps[0], 1);
  EXPECT_EQ(Count("DeletePed"), 0u);

  World().SetClock(6, 0);
  World().TeleportPlayer(FromBench(300, 0));
  RunFor(3000);
  ASSERT_TRUE(PedsAtTheBench().empty());
  World().SetClock(21, 0);
  RunFor(3000);
  ASSERT_EQ(PedsAtTheBench().size(), 1u);
  EXPECT_NE(Reader(), reader);
  EXPECT_EQ(ReaderScene().state.steps[0], 0);
  EXPECT_TRUE(LogHas("scene \"quiet_reader\" is there: its conditions hold"));
}

// A state of her day by the hour acts in the first reading of an hour in its window, and not
// in another; the hour is read once a second, and nothing else of the world is.
struct HourStateCase {
  int hour;
  uint8_t from, to;
  bool acts;
};

class HoursStateTest : public PresenceTest, public ::testing::WithParamInterface<HourStateCase> {};

TEST_P(HoursStateTest, ARoutineStateActsAtItsHour) {
  const HourStateCase& c = GetParam();
  const std::string hours =
      "hours = [" + std::to_string(c.from) + ", " + std::to_string(c.to) + "]";
  ASSERT_NO_FATAL_FAILURE(StartWith(ExampleWith("after_ms = 60000", hours)));
  World().SetClock(c.hour, 30);
  const size_t hoursBefore = Count("GetClockHours");
  RunFor(10000);
  EXPECT_EQ(ReaderScene().state.steps[0], c.acts ? 1 : 0)
      << "at " << c.hour << ":30 in [" << int{c.from} << ", " << int{c.to} << ")";
  const size_t readings = Count("GetClockHours") - hoursBefore;
  EXPECT_GE(readings, 9u);
  EXPECT_LE(readings, 11u);
  EXPECT_EQ(Count("GetCurrentWeatherState"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Windows, HoursStateTest,
                         ::testing::Values(HourStateCase{22, 22, 23, true},
                                           HourStateCase{12, 22, 23, false},
                                           HourStateCase{1, 23, 2, true},
                                           HourStateCase{2, 23, 2, false},
                                           HourStateCase{23, 6, 24, true}));

}  // namespace
