// The two pictures: well-formed XML (read by a real parser) holding what they must show.

#include "sim/scenario/pictures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "default_run.h"
#include "svg_reading.h"

namespace {

using svgreading::Element;
using svgreading::InkBox;
using svgreading::LabelBoxes;
using svgreading::Overlaps;
using svgreading::Parse;
using svgreading::ParsedSvg;

TEST(CampMap, ShowsSpawnPointsObjectsPropSetsWaypointsAndPaths) {
  ParsedSvg map = Parse(campsim::CampMapSvg(DefaultRun()));
  ASSERT_TRUE(map.wellFormed) << map.error;
  EXPECT_EQ(map.root, "svg");
  EXPECT_EQ(map.Count("spawn-points", "circle", "spawn"), 4u);
  EXPECT_EQ(map.Count("objects", "rect", "object"), 5u);
  EXPECT_EQ(map.Count("propsets", "polygon", "propset"), 2u);
  // Sadie's six walk targets, the dog's first target and its home (it shares points A and B
  // with her, and its second target lies within a metre of her third), and the wolf's and
  // the horse's homes.
  EXPECT_EQ(map.Count("waypoints", "circle", "waypoint"), 10u);
  std::map<std::string, size_t> pathsOf;
  for (const Element& e : map.elements) {
    if (e.group == "paths" && e.name == "polyline") ++pathsOf[e.attributes.at("data-actor")];
  }
  for (const char* walker : {"Sadie", "the dog", "the horse", "the wolf"}) {
    EXPECT_GE(pathsOf[walker], 1u) << walker << " walked but has no path";
  }
  EXPECT_NE(map.text.find("pg_ambient_camp_add_hangmix"), std::string::npos);
}

// Every name on the map can be read: no two labels print over each other.
TEST(CampMap, NoTwoLabelsOverlap) {
  ParsedSvg map = Parse(campsim::CampMapSvg(DefaultRun()));
  ASSERT_TRUE(map.wellFormed) << map.error;
  std::vector<InkBox> boxes = LabelBoxes(map, 12);
  EXPECT_GE(boxes.size(), 20u);
  std::vector<std::string> overlaps = Overlaps(boxes);
  EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps, the first: " << overlaps[0];
}

// The boxes the check above relies on: "Sadie spawn" (11 letters, 72.6 units wide) beside a
// label just after its end is clear, one a letter closer overlaps; lines 12 units apart are
// clear, 8 units apart overlap.
TEST(CampMap, TheOverlapCheckSeesLabelsThatTouch) {
  auto labels = [](double secondX, double secondY) {
    ParsedSvg svg = Parse("<svg><text x=\"0\" y=\"20\">Sadie spawn</text><text x=\"" +
                          std::to_string(secondX) + "\" y=\"" + std::to_string(secondY) +
                          "\" text-anchor=\"start\">Sadie 5</text></svg>");
    return Overlaps(LabelBoxes(svg, 12)).size();
  };
  EXPECT_EQ(labels(73, 20), 0u);
  EXPECT_EQ(labels(66, 20), 1u);
  EXPECT_EQ(labels(0, 20 + 12), 0u);
  EXPECT_EQ(labels(0, 20 + 8), 1u);
}

TEST(CampTimeline, HasALanePerCharacterWithActivitiesAndConversations) {
  ParsedSvg timeline = Parse(campsim::CampTimelineSvg(DefaultRun()));
  ASSERT_TRUE(timeline.wellFormed) << timeline.error;
  EXPECT_EQ(timeline.root, "svg");
  for (const char* lane : {"lane-Sadie", "lane-the-dog", "lane-the-wolf", "lane-the-horse"}) {
    EXPECT_GE(timeline.Count(lane, "rect", "activity"), 3u) << lane;
  }
  EXPECT_GE(timeline.Count("lane-Sadie", "rect", "walk"), 10u);
  EXPECT_GE(timeline.Count("lane-the-horse", "rect", "wander"), 4u);
  EXPECT_EQ(timeline.Count("lane-talk", "rect", "conversation"), 7u);
  EXPECT_EQ(timeline.Count("conversation-bands", "rect", "conversation-band"), 7u);
  size_t actions = 0;
  for (const campsim::CampEvent& e : DefaultRun().events) {
    actions += e.kind == campsim::CampEventKind::PlayerAction ? 1 : 0;
  }
  EXPECT_EQ(timeline.Count("player-actions", "polygon", "player-action"), actions);
  EXPECT_NE(timeline.text.find("COFFEE_DRINK"), std::string::npos);
}

// Names come from the game, the scene files and the scenario: characters XML gives meaning to
// must be escaped, in either picture.
TEST(Pictures, EscapeMarkupInNames) {
  const campsim::Actor character = "Jo & \"Al\" <x>";
  campsim::CampRecord record;
  record.endMs = 60000;
  record.characters = {character};
  campsim::CampEvent spawned;
  spawned.actor = character;
  spawned.kind = campsim::CampEventKind::PedSpawned;
  record.events.push_back(spawned);
  campsim::CampEvent walk = spawned;
  walk.kind = campsim::CampEventKind::WalkTo;
  walk.pos = sim::Vec3{10, 0, 0};
  record.events.push_back(walk);
  campsim::CampEvent activity;
  activity.actor = character;
  activity.kind = campsim::CampEventKind::Activity;
  activity.text = "A&B <\"quoted\">";
  record.events.push_back(activity);
  campsim::CampEvent propset = activity;
  propset.actor = campsim::Actor("camp");
  propset.kind = campsim::CampEventKind::PropsetPlaced;
  record.events.push_back(propset);
  campsim::CampEvent action = activity;
  action.actor = campsim::kPlayer;
  action.kind = campsim::CampEventKind::PlayerAction;
  action.atMs = 1000;
  record.events.push_back(action);

  for (const std::string& svg : {campsim::CampMapSvg(record), campsim::CampTimelineSvg(record)}) {
    ParsedSvg parsed = Parse(svg);
    ASSERT_TRUE(parsed.wellFormed) << parsed.error << "\n" << svg;
    EXPECT_NE(parsed.text.find("A&B <\"quoted\">"), std::string::npos);
    EXPECT_NE(parsed.text.find(character), std::string::npos);
  }
}

}  // namespace
