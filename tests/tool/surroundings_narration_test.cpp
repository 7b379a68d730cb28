// The narration of the game's surroundings in a scenario: the clock striking each hour as it
// runs and jumping, the weather turning, the player riding, stopping and teleporting. Played in
// the stand-in alone, as the narration reads the world, not the plugin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/scenario/scenario_parser.h"
#include "sim/scenario/scenario_player.h"

namespace {

using campsim::CampEvent;
using campsim::CampEventKind;

// From the spawn point near the camp, (-552, 2700, 320), a ride of 40 m at 8 m/s takes 5 s.
constexpr const char* kScenario =
    "set clock 21:58\n"
    "set clock-runs yes\n"
    "at 0:00:05 weather RAIN\n"
    "at 0:00:10 ride -552 2740 320\n"
    "at 0:00:20 move -552 2900 320\n"
    "at 0:00:21 ride -552 2700 320\n"
    "at 0:00:22 move 0 0 0\n"
    "at 0:00:30 clock 5:30\n"
    "end 0:00:40\n";

TEST(SurroundingsNarration, SaysWhenTheClockTheWeatherAndThePlayersPlaceChange) {
  campsim::Scenario scenario;
  std::string error;
  ASSERT_TRUE(campsim::ParseScenario(kScenario, "day.camp", &scenario, &error)) << error;
  std::vector<CampEvent> events;
  campsim::PlayerSinks sinks;
  sinks.events = [&events](const CampEvent& e) {
    if (e.kind >= CampEventKind::ClockJumped) events.push_back(e);
  };
  campsim::ScenarioPlayer player(scenario, sinks);
  player.Play();

  struct Expected {
    uint64_t fromMs, toMs;  // when: an action applies before the first frame at or after its time
    const char* line;       // the event line after its time stamp
  };
  const Expected expected[] = {
      {4000, 4100, "world       clock strikes 22:00"},
      {5000, 5033, "world       weather turns RAIN"},
      {10000, 10033, "player      rides to (-552.000, 2740.000, 320.000) at 8.0 m/s"},
      {15000, 15100, "player      stops riding at (-552.000, 2740.000, 320.000)"},
      {20000, 20033, "player      teleports to (-552.000, 2900.000, 320.000)"},
      {21000, 21033, "player      rides to (-552.000, 2700.000, 320.000) at 8.0 m/s"},
      // A teleport ends the ride where it puts the player: no stop is said.
      {22000, 22033, "player      teleports to (0.000, 0.000, 0.000)"},
      {30000, 30033, "world       clock jumps to 5:30"},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string line = campsim::EventLine(events[i]);
    EXPECT_EQ(line.substr(14), expected[i].line) << line;  // after "H:MM:SS.mmm" in 12 and 2
    EXPECT_GE(events[i].atMs, expected[i].fromMs) << line;
    EXPECT_LE(events[i].atMs, expected[i].toMs) << line;
  }
}

}  // namespace
