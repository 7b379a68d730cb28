// The life-cycle scenario played with the Linux build: each event comes when the scenario
// says, leaves the world as the stand-in promises, and is marked on the timeline.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "default_run.h"
#include "sim/linux_plugin.h"
#include "sim/scenario/pictures.h"
#include "sim/scenario/scenario_parser.h"
#include "sim/scenario/scenario_player.h"
#include "svg_reading.h"

namespace {

using campsim::Actor;
using campsim::CampEvent;
using campsim::CampEventKind;

// Frames of 33 ms; an action at game time T applies before the first frame at or after T.
constexpr uint64_t kLoadFrame = 1819;  // 0:01:00 = 60000 ms, 1819 * 33 = 60027

struct LifeRun {
  campsim::CampRecord record;
  size_t failures = 0;
  // Of what the plugin made before the load: how much still exists afterwards.
  size_t pedsBefore = 0, objectsBefore = 0, propsetsBefore = 0;
  size_t pedsLeft = 0, objectsLeft = 0, propsetsLeft = 0;
};

const LifeRun& Played() {
  static const LifeRun run = [] {
    LifeRun result;
    campsim::Scenario scenario;
    std::string error;
    if (!campsim::LoadScenarioFile(CAMP_SCENARIOS_DIR "/life.camp", CampCast(), &scenario,
                                   &error)) {
      ADD_FAILURE() << error;
      return result;
    }
    campsim::PluginHost host;
    host.unload = sim::Detach;
    host.load = sim::LoadIntoRunningGame;
    campsim::ScenarioPlayer player(scenario, {}, host);
    sim::FreshLoad(player.Sim());
    player.Play();
    player.Unload();
    const sim::World& world = player.Sim().GetWorld();
    for (uint32_t ped : world.PedsCreated()) {
      const sim::EntityState* e = world.Find(ped);
      if (e->createdFrame >= kLoadFrame) continue;
      ++result.pedsBefore;
      result.pedsLeft += e->exists ? 1 : 0;
    }
    for (uint32_t object : world.ObjectsCreated()) {
      const sim::EntityState* e = world.Find(object);
      if (e->createdFrame >= kLoadFrame) continue;
      ++result.objectsBefore;
      result.objectsLeft += e->exists ? 1 : 0;
    }
    for (const sim::PropsetRecord& p : world.PropsetsCreated()) {
      if (p.frame >= kLoadFrame) continue;
      ++result.propsetsBefore;
      result.propsetsLeft += p.removed ? 0 : 1;
    }
    result.record = player.Record();
    result.failures = player.Sim().Failures().size();
    return result;
  }();
  return run;
}

TEST(LifeRun, RunsWithoutAFailureOfTheStandIn) { EXPECT_EQ(Played().failures, 0u); }

// Worked out by hand from the scenario: the load at frame 1819 (60027 ms) and 300 frames of
// loading screen, so the script starts again at frame 2119 (69927 ms); the death at frame
// 4697 (155001 ms) and the respawn once 10000 ms have passed between frames, reported after
// frame 5000 (165033 ms); the reload before frame 6364 (210012 ms), whose script starts in
// that very frame.
TEST(LifeRun, EachLifeEventComesWhenTheScenarioSays) {
  struct Expected {
    CampEventKind kind;
    Actor actor;
    uint64_t atMs;
  };
  const Expected expected[] = {
      {CampEventKind::SaveLoaded, campsim::kPlayer, 60027},
      {CampEventKind::ScriptStarted, campsim::kHost, 69927},
      {CampEventKind::PlayerDied, campsim::kPlayer, 155001},
      {CampEventKind::PlayerRespawned, campsim::kPlayer, 165033},
      {CampEventKind::PluginReloaded, campsim::kHost, 210012},
      {CampEventKind::ScriptStarted, campsim::kHost, 210012},
  };
  std::vector<const CampEvent*> seen;
  for (const CampEvent& e : Played().record.events) {
    if (campsim::IsLifeEvent(e.kind)) seen.push_back(&e);
  }
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i]->kind, expected[i].kind) << i << ": " << campsim::EventLine(*seen[i]);
    EXPECT_EQ(seen[i]->actor, expected[i].actor) << i << ": " << campsim::EventLine(*seen[i]);
    EXPECT_EQ(seen[i]->atMs, expected[i].atMs) << i << ": " << campsim::EventLine(*seen[i]);
  }
}

TEST(LifeRun, ALoadedSaveHoldsNothingOfTheCampBuiltBefore) {
  const LifeRun& run = Played();
  EXPECT_EQ(run.pedsBefore, 4u);
  EXPECT_EQ(run.objectsBefore, 5u);
  EXPECT_EQ(run.propsetsBefore, 2u);
  EXPECT_EQ(run.pedsLeft, 0u);
  EXPECT_EQ(run.objectsLeft, 0u);
  EXPECT_EQ(run.propsetsLeft, 0u);
}

// Between life events, what the plugin made: each stretch of the run is one camp. The camp is
// built at the start and once more after the load, never after the death or the reload; each
// time Sadie is targeted her seven prompts are shown, and the reload removes the old seven.
TEST(LifeRun, TheCampComesBackOnceAfterTheLoadAndNotAfterTheReload) {
  enum Stretch { kFirstCamp, kAfterTheLoad, kAfterTheDeath, kAfterTheReload, kStretches };
  size_t spawned[kStretches][5] = {};  // Sadie, dog, horse, wolf, anyone else
  size_t objects[kStretches] = {}, propsets[kStretches] = {}, shown[kStretches] = {};
  size_t removedAtReload = 0;
  int stretch = kFirstCamp;
  uint64_t reloadAt = UINT64_MAX;
  for (const CampEvent& e : Played().record.events) {
    if (e.kind == CampEventKind::SaveLoaded) stretch = kAfterTheLoad;
    if (e.kind == CampEventKind::PlayerDied) stretch = kAfterTheDeath;
    if (e.kind == CampEventKind::PluginReloaded) stretch = kAfterTheReload, reloadAt = e.atMs;
    if (e.kind == CampEventKind::PedSpawned) {
      const Actor kCampCharacters[] = {Actor("Sadie"), Actor("the dog"), Actor("the horse"),
                                       Actor("the wolf")};
      ++spawned[stretch]
               [std::find(std::begin(kCampCharacters), std::end(kCampCharacters), e.actor) -
                std::begin(kCampCharacters)];
    }
    objects[stretch] += e.kind == CampEventKind::ObjectPlaced ? 1 : 0;
    propsets[stretch] += e.kind == CampEventKind::PropsetPlaced ? 1 : 0;
    shown[stretch] += e.kind == CampEventKind::PromptShown ? 1 : 0;
    removedAtReload += e.kind == CampEventKind::PromptRemoved && e.atMs == reloadAt ? 1 : 0;
  }
  const size_t oneCamp[5] = {1, 1, 1, 1, 0}, none[5] = {};
  for (int s : {kFirstCamp, kAfterTheLoad}) {
    EXPECT_TRUE(std::equal(std::begin(oneCamp), std::end(oneCamp), spawned[s])) << s;
    EXPECT_EQ(objects[s], 5u) << s;
    EXPECT_EQ(propsets[s], 2u) << s;
  }
  for (int s : {kAfterTheDeath, kAfterTheReload}) {
    EXPECT_TRUE(std::equal(std::begin(none), std::end(none), spawned[s])) << s;
    EXPECT_EQ(objects[s], 0u) << s;
    EXPECT_EQ(propsets[s], 0u) << s;
  }
  // The prompts registered after the load are still there through the death: none is shown
  // anew until the reload's instance registers its own.
  const size_t expectedShown[kStretches] = {7, 7, 0, 7};
  for (int s = kFirstCamp; s < kStretches; ++s) EXPECT_EQ(shown[s], expectedShown[s]) << s;
  EXPECT_EQ(removedAtReload, 7u);
}

TEST(LifeRun, TheDeadPlayerAimsAtNothing) {
  std::vector<std::string> whileDead;
  for (const CampEvent& e : Played().record.events) {
    if (e.kind == CampEventKind::PlayerAction && e.atMs > 155001 && e.atMs < 165033) {
      whileDead.push_back(e.text);
    }
  }
  EXPECT_EQ(whileDead, std::vector<std::string>{"targets sadie, but the player is dead: nothing"});
}

// Sadie dies three lines into "Empathy": every line of hers after that is sent but unheard,
// and none is told as said.
TEST(LifeRun, ADeadSadieSaysNothing) {
  uint64_t killedAt = UINT64_MAX;
  size_t unheard = 0;
  for (const CampEvent& e : Played().record.events) {
    if (e.kind == CampEventKind::PlayerAction && e.text == "kills the target") killedAt = e.atMs;
    bool afterDeath = e.atMs >= killedAt;
    if (e.kind == CampEventKind::Line && e.actor == Actor("Sadie")) {
      EXPECT_FALSE(afterDeath) << campsim::EventLine(e);
    }
    if (e.kind == CampEventKind::SilentLine) {
      EXPECT_TRUE(afterDeath) << campsim::EventLine(e);
      EXPECT_EQ(e.actor, Actor("Sadie")) << campsim::EventLine(e);
      EXPECT_EQ(e.text2, "is dead");
      ++unheard;
    }
  }
  ASSERT_NE(killedAt, UINT64_MAX) << "Sadie was never killed";
  EXPECT_GE(unheard, 1u);
}

TEST(LifeRun, TheTimelineMarksEachLifeEventAndTheStretchesBetween) {
  svgreading::ParsedSvg timeline = svgreading::Parse(campsim::CampTimelineSvg(Played().record));
  ASSERT_TRUE(timeline.wellFormed) << timeline.error;
  EXPECT_EQ(timeline.Count("life-events", "line", "life-event"), 6u);
  std::vector<std::string> names;
  for (const svgreading::Element& e : timeline.elements) {
    if (e.group == "life-events" && e.name == "text") names.push_back(e.text);
  }
  const std::vector<std::string> expected = {"save loaded",     "ScriptMain starts",
                                             "player dies",     "player respawns",
                                             "plugin reloaded", "ScriptMain starts"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(timeline.Count("life-bands", "rect", "loading-band"), 1u);
  EXPECT_EQ(timeline.Count("life-bands", "rect", "dead-band"), 1u);
  std::vector<std::string> overlaps = svgreading::Overlaps(svgreading::LabelBoxes(timeline, 11));
  EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps, the first: " << overlaps[0];
}

}  // namespace
