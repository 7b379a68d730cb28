// The stand-in world's clock, weather, language and the player's place, read as the game's
// natives answer them through the host functions by a script of the test's own.

#include <cstdint>
#include <string>
#include <vector>

#include "raw_natives.h"
#include "sim/joaat.h"
#include "sim_fixture.h"

namespace {

using rawnatives::Call;
using rawnatives::FloatLow;
using rawnatives::Low;
using rawnatives::W;
using sim::Vec3;

struct ClockReading {
  uint32_t hour;
  uint32_t minute;
};

class WorldSurroundingsTest : public BareSimTest {
 protected:
  // The hour and minute the natives answer in the last of so many frames from now; the script
  // reads them in every frame, before the frame's time passes.
  std::vector<ClockReading> ReadClockAfter(const std::vector<int>& frames) {
    if (!reading_) {
      RegisterScript([this] {
        for (;;) {
          clock_ = {Low(Call("GetClockHours")), Low(Call("GetClockMinutes"))};
          scriptWait(0);
        }
      });
      reading_ = true;
    }
    std::vector<ClockReading> readings;
    int run = 0;
    for (int until : frames) {
      RunFrames(until - run);
      run = until;
      readings.push_back(clock_);
    }
    return readings;
  }

 private:
  bool reading_ = false;
  ClockReading clock_{};
};

// A game day is 48 real minutes: one game minute per 2000 ms of frames, here 33 ms each. The
// clock stands unless asked to run; it runs on through midnight; a jump lands at once and the
// minute starts afresh.
TEST_F(WorldSurroundingsTest, TheClockStandsRunsAtTheGamesPaceAndJumps) {
  struct Case {
    const char* name;
    int hour, minute;
    bool runs;
    std::vector<int> frames;
    std::vector<ClockReading> expected;
  };
  const Case cases[] = {
      {"standing", 6, 30, false, {1, 200}, {{6, 30}, {6, 30}}},
      // Read in frame N, N - 1 frames have passed: 60 are 1980 ms, 61 are 2013 ms, and 1819
      // are 60027 ms, thirty game minutes.
      {"running", 6, 30, true, {1, 61, 62, 1820}, {{6, 30}, {6, 30}, {6, 31}, {7, 0}}},
      {"over midnight", 23, 59, true, {1, 62}, {{23, 59}, {0, 0}}},
      {"wrapped into the day", 25, -1, false, {1}, {{0, 59}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World().SetClock(c.hour, c.minute);
    World().SetClockRuns(c.runs);
    std::vector<ClockReading> readings = ReadClockAfter(c.frames);
    ASSERT_EQ(readings.size(), c.expected.size());
    for (size_t i = 0; i < readings.size(); ++i) {
      EXPECT_EQ(readings[i].hour, c.expected[i].hour) << "reading " << i;
      EXPECT_EQ(readings[i].minute, c.expected[i].minute) << "reading " << i;
    }
  }
  const int jumpsBefore = World().ClockJumps();
  World().SetClockRuns(true);
  RunFrames(30);  // half a game minute in
  World().SetClock(21, 0);
  RunFrames(31);  // 1023 ms: had the half minute been kept, this would be 21:01
  EXPECT_EQ(World().ClockHour(), 21);
  EXPECT_EQ(World().ClockMinute(), 0);
  EXPECT_EQ(World().ClockJumps(), jumpsBefore + 1);
}

// Each value in the low half of a whole word; the game's names RAIN and THUNDERSTORM.
TEST_F(WorldSurroundingsTest, TheWeatherAndTheLanguageAreWhatTheNativesAnswer) {
  uint64_t slots[3] = {};
  uint32_t language = 0;
  RegisterScript([&] {
    Call("GetCurrentWeatherState", {W(&slots[0]), W(&slots[1]), W(&slots[2])});
    language = Low(Call("GetCurrentLanguage"));
  });
  RunFrames(1);
  EXPECT_EQ(static_cast<uint32_t>(slots[0]), sim::Joaat("SUNNY")) << "the weather at the start";
  EXPECT_EQ(static_cast<uint32_t>(slots[1]), sim::Joaat("SUNNY"));
  EXPECT_EQ(FloatLow(slots[2]), 0.0f);
  EXPECT_EQ(language, 0u) << "English at the start";

  World().SetWeatherTurning(0x54A69840, 0x7C1C4A13, 0.5f);
  World().SetLanguage(6);
  Sim().RestartScript();
  RunFrames(1);
  EXPECT_EQ(static_cast<uint32_t>(slots[0]), 0x54A69840u);
  EXPECT_EQ(static_cast<uint32_t>(slots[1]), 0x7C1C4A13u);
  EXPECT_EQ(FloatLow(slots[2]), 0.5f);
  for (uint64_t slot : slots) EXPECT_NE(slot >> 32, 0u) << "whole words are written";
  EXPECT_EQ(language, 6u);

  World().SetWeather(0x54A69840);
  Sim().RestartScript();
  RunFrames(1);
  EXPECT_EQ(static_cast<uint32_t>(slots[1]), 0x54A69840u) << "a settled weather names one type";
  EXPECT_EQ(FloatLow(slots[2]), 0.0f);
}

TEST_F(WorldSurroundingsTest, AWeatherReadThroughANullPointerIsAFailure) {
  uint64_t slot = 0;
  RegisterScript([&slot] { Call("GetCurrentWeatherState", {W(&slot), 0, W(&slot)}); });
  RunFrames(1);
  std::vector<std::string> failures = Sim().TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("GetCurrentWeatherState with a null pointer"), std::string::npos)
      << failures[0];
}

// Where the player is, as the plugin would ask: the coordinates of the player's ped, and the
// distance from them to a scene's place 100 m east of where the ride starts.
struct PlayerReading {
  Vec3 pos;
  float distance;
};

TEST_F(WorldSurroundingsTest, ThePlayerTeleportsAndRidesAndTheNativesSayWhere) {
  const Vec3 scene{100.0f, 0.0f, 0.0f};
  PlayerReading reading{};
  RegisterScript([&] {
    for (;;) {
      uint32_t ped = Low(Call("PlayerPedId"));
      std::vector<uint64_t> p = Call("GetEntityCoords", {ped, 1, 1});
      reading.pos = Vec3{FloatLow(p[0]), FloatLow(p[1]), FloatLow(p[2])};
      reading.distance = FloatLow(Call("GetDistanceBetweenCoords",
                                       {p[0] & 0xFFFFFFFFu, p[1] & 0xFFFFFFFFu, p[2] & 0xFFFFFFFFu,
                                        W(scene.x), W(scene.y), W(scene.z), 1})[0]);
      scriptWait(0);
    }
  });
  World().TeleportPlayer(Vec3{0.0f, 0.0f, 0.0f});
  RunFrames(1);
  EXPECT_EQ(reading.pos.x, 0.0f);
  EXPECT_EQ(reading.distance, 100.0f);
  EXPECT_EQ(World().PlayerTeleports(), 1);

  // 10 m/s for 30 frames of 33 ms: 9.9 m nearer.
  World().RidePlayerTo(Vec3{200.0f, 0.0f, 0.0f}, 10.0f);
  RunFrames(30);
  EXPECT_TRUE(World().PlayerRiding());
  EXPECT_NEAR(reading.pos.x, 9.57f, 0.01f) << "the last reading is one frame behind";
  EXPECT_NEAR(World().PlayerPosition().x, 9.9f, 0.01f);
  // 200 m take 607 frames; the ride ends on the point.
  RunFrames(600);
  EXPECT_FALSE(World().PlayerRiding());
  EXPECT_EQ(World().PlayerPosition().x, 200.0f);
  EXPECT_EQ(reading.distance, 100.0f);

  // A teleport ends a ride where it puts the player.
  World().RidePlayerTo(Vec3{0.0f, 0.0f, 0.0f});
  RunFrames(2);
  World().TeleportPlayer(Vec3{100.0f, 5.0f, 0.0f});
  RunFrames(5);
  EXPECT_FALSE(World().PlayerRiding());
  EXPECT_EQ(reading.distance, 5.0f);
}

// The player's death ends a ride, and after the respawn the player stands at the spawn point.
TEST_F(WorldSurroundingsTest, DeathAndALoadEndTheRide) {
  for (bool load : {false, true}) {
    SCOPED_TRACE(load ? "a load" : "a death");
    World().TeleportPlayer(Vec3{0.0f, 0.0f, 0.0f});
    World().RidePlayerTo(Vec3{500.0f, 0.0f, 0.0f});
    RunFrames(10);
    if (load) {
      World().LoadSave();
    } else {
      World().KillPlayer(0);
    }
    EXPECT_FALSE(World().PlayerRiding());
    RunFrames(10);
    EXPECT_FALSE(World().PlayerRiding());
    EXPECT_LT(World().PlayerPosition().x, 0.0f) << "back at the spawn point near the camp";
  }
}

}  // namespace
