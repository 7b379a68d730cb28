/*
 * Plays the default scenario at the first request and keeps the result for the rest of the
 * process, so the record and the failure count come from the same run.
 */
#include "default_run.h"

#include <gtest/gtest.h>

#include "sim/app/scene_cast.h"
#include "sim/linux_plugin.h"
#include "sim/scenario/scenario_parser.h"
#include "sim/scenario/scenario_player.h"

namespace {

struct Played {
  campsim::CampRecord record;
  size_t failures = 0;
};

const Played& Play() {
  static const Played played = [] {
    Played result;
    campsim::Scenario scenario;
    std::string error;
    if (!campsim::LoadScenarioFile(CAMP_DEFAULT_SCENARIO, CampCast(), &scenario, &error)) {
      // The failure lands on whichever test asked first; later callers get the same empty record
      // and a count of 0.
      ADD_FAILURE() << error;
      return result;
    }
    campsim::ScenarioPlayer player(scenario, {});
    sim::FreshLoad(player.Sim());
    player.Play();
    // Stored by value, because the player is gone once the lambda returns.
    result.record = player.Record();
    result.failures = player.Sim().Failures().size();
    return result;
  }();
  return played;
}

}  // namespace

const campsim::CampRecord& DefaultRun() { return Play().record; }
size_t DefaultRunFailures() { return Play().failures; }

const campsim::Cast& CampCast() {
  static const campsim::Cast cast = [] {
    campsim::Cast camp;
    EXPECT_TRUE(campsim::AddBuiltInScene(&camp));
    return camp;
  }();
  return cast;
}
