// The two pictures: well-formed XML (read by a real parser) holding what they must show.

#include "sim/scenario/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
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

// The texts of one kind of label, each label's names split at its commas.
std::multiset<std::string> LabelTexts(const ParsedSvg& svg, const std::string& cls) {
  std::multiset<std::string> texts;
  for (const Element& e : svg.elements) {
    auto found = e.attributes.find("class");
    if (e.name != "text" || found == e.attributes.end() || found->second != cls) continue;
    std::stringstream names(e.text);
    for (std::string name; std::getline(names, name, ',');) {
      texts.insert(name.substr(name.find_first_not_of(' ')));
    }
  }
  return texts;
}

// Written out from scenes/camp.toml: every point a routine walks to, once (the dog's second
// target and Sadie's third lie within a metre, one mark with both names), and the objects'
// models, which the file gives as hashes that no list of the game's names holds.
TEST(CampMap, LabelsWalkTargetsByTheirPointsAndObjectsByTheirModels) {
  ParsedSvg map = Parse(campsim::CampMapSvg(DefaultRun()));
  ASSERT_TRUE(map.wellFormed) << map.error;
  const std::multiset<std::string> points = {"coffee_spot",      "dog_first_walk",   "dog_home",
                                             "dog_second_walk",  "horse_home",       "point_a",
                                             "point_b",          "sadie_first_walk", "wolf_home",
                                             "sadie_third_walk", "sadie_fourth_walk"};
  EXPECT_EQ(LabelTexts(map, "waypoint-label"), points);
  const std::multiset<std::string> models = {"0x4D49B02E", "0xCD805356", "0x4F93FEB8",
                                             "0x00B19AC5"};
  EXPECT_EQ(LabelTexts(map, "object-label"), models);
  const std::multiset<std::string> spawns = {"Sadie spawn", "the dog spawn", "the horse spawn",
                                             "the wolf spawn"};
  EXPECT_EQ(LabelTexts(map, "spawn-label"), spawns);
}

// Two scenes two kilometres apart, and a third whose points crowd each other: an event of each
// kind a scene draws, with the names its file would give.
campsim::CampRecord FarApartAndCrowdedScenes() {
  campsim::CampRecord record;
  record.endMs = 60000;
  auto character = [&record](const char* scene, const char* name, sim::Vec3 at) {
    record.characters.push_back(name);
    campsim::CastCharacter c;
    c.scene = scene;
    c.id = name;
    c.name = name;
    c.place = at;
    record.cast.characters.push_back(c);
    campsim::CampEvent spawned;
    spawned.actor = name;
    spawned.kind = campsim::CampEventKind::PedSpawned;
    spawned.pos = at;
    record.events.push_back(spawned);
    record.paths[name].push_back({at});
  };
  auto walk = [&record](const char* actor, const char* scene, const char* point, sim::Vec3 at) {
    if (point != nullptr) record.cast.points.push_back({scene, point, at, 0});
    campsim::CampEvent e;
    e.actor = actor;
    e.kind = campsim::CampEventKind::WalkTo;
    e.pos = at;
    record.events.push_back(e);
    record.paths[actor].back().push_back(at);
  };
  auto object = [&record](const char* scene, const char* model, uint32_t hash, sim::Vec3 at) {
    if (model != nullptr) record.cast.objects.push_back({scene, model, at, hash});
    campsim::CampEvent e;
    e.actor = scene;
    e.kind = campsim::CampEventKind::ObjectPlaced;
    e.text = "0x" + std::to_string(hash);
    e.pos = at;
    record.events.push_back(e);
  };
  character("north", "Ann", {0, 0, 0});
  walk("Ann", "north", "well", {10, 0, 0});
  walk("Ann", "north", "barn_door", {0, 10, 0});
  object("north", "p_bucket01x", 1, {5, 5, 0});
  character("south", "Bo", {0, -2000, 0});
  walk("Bo", "south", "far_end", {0, -1980, 0});
  walk("Bo", "south", nullptr, {10, -1990, 0});
  object("south", nullptr, 2, {3, -1995, 0});
  // Twelve points a few steps apart, with long names, among three objects.
  character("market", "Cy", {500, 500, 0});
  for (int i = 0; i < 12; ++i) {
    std::string name = "stall_number_" + std::to_string(i);
    walk("Cy", "market", name.c_str(), {500.0f + 2.5f * (i % 4), 500.0f + 2.5f * (i / 4), 0});
  }
  // Two crates of one model three metres apart share a label; the third, further, has its own.
  const float crates[] = {501, 504, 513};
  for (uint32_t i = 0; i < 3; ++i)
    object("market", "p_crate_of_apples01x", 10 + i, {crates[i], 503, 0});
  return record;
}

struct Frame {
  double left, top, right, bottom;
  bool Holds(double x, double y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
};

std::map<std::string, Frame> Panels(const ParsedSvg& map) {
  std::map<std::string, Frame> panels;
  for (const Element& e : map.elements) {
    if (e.group != "panels" || e.name != "rect") continue;
    double x = std::stod(e.attributes.at("x")), y = std::stod(e.attributes.at("y"));
    panels[e.attributes.at("data-scene")] = {x, y, x + std::stod(e.attributes.at("width")),
                                             y + std::stod(e.attributes.at("height"))};
  }
  return panels;
}

// Each scene in a frame of its own with its name above it, every mark of its characters inside
// it, and its own scale: Bo's twenty metres are drawn as long as his panel's scale bar says, and
// far longer than a frame that held both scenes (two kilometres across) could draw them.
TEST(CampMap, EachSceneHasItsOwnPanelTitledAndScaled) {
  ParsedSvg map = Parse(campsim::CampMapSvg(FarApartAndCrowdedScenes()));
  ASSERT_TRUE(map.wellFormed) << map.error;
  std::map<std::string, Frame> panels = Panels(map);
  ASSERT_EQ(panels.size(), 3u);
  const std::multiset<std::string> titles = {"north", "south", "market"};
  EXPECT_EQ(LabelTexts(map, "panel-title"), titles);
  const std::map<std::string, std::string> sceneOf = {
      {"Ann", "north"}, {"Bo", "south"}, {"Cy", "market"}};
  std::map<std::string, std::vector<std::pair<double, double>>> marksOf;
  for (const Element& e : map.elements) {
    if (e.name != "circle" || e.attributes.count("data-actor") == 0) continue;
    const std::string& actor = e.attributes.at("data-actor");
    double x = std::stod(e.attributes.at("cx")), y = std::stod(e.attributes.at("cy"));
    EXPECT_TRUE(panels[sceneOf.at(actor)].Holds(x, y)) << actor << " at " << x << "," << y;
    marksOf[actor].emplace_back(x, y);
  }
  ASSERT_EQ(marksOf["Bo"].size(), 3u);  // the spawn point and two walk targets
  // Spawned at (0, -2000), his first target 20 m north: the spawn is drawn last.
  auto [x0, y0] = marksOf["Bo"][2];
  auto [x1, y1] = marksOf["Bo"][0];
  double twentyMetres = std::hypot(x1 - x0, y1 - y0);
  EXPECT_GT(twentyMetres, 200);
  std::vector<double> bars;
  for (const Element& e : map.elements) {
    auto found = e.attributes.find("class");
    if (found == e.attributes.end() || found->second != "scale-bar") continue;
    double y = std::stod(e.attributes.at("y1"));
    double x = std::stod(e.attributes.at("x1"));
    if (panels["south"].Holds(x, y)) {
      bars.push_back(std::stod(e.attributes.at("x2")) - std::stod(e.attributes.at("x1")));
    }
  }
  ASSERT_EQ(bars.size(), 1u) << "the south panel's own 10 m";
  EXPECT_NEAR(bars[0], twentyMetres / 2, 0.5);
}

// The names a scene gives, and no two labels over each other, however crowded its points; a
// target of no named point is told by who walked there, an object of no known model by its hash.
TEST(CampMap, CrowdedPointsKeepTheirNamesClearOfEachOther) {
  ParsedSvg map = Parse(campsim::CampMapSvg(FarApartAndCrowdedScenes()));
  ASSERT_TRUE(map.wellFormed) << map.error;
  std::multiset<std::string> waypoints = LabelTexts(map, "waypoint-label");
  for (const char* name :
       {"well", "barn_door", "far_end", "Bo 2", "stall_number_0", "stall_number_11"}) {
    EXPECT_EQ(waypoints.count(name), 1u) << name;
  }
  EXPECT_EQ(waypoints.size(), 16u);
  const std::multiset<std::string> objects = {"p_bucket01x", "0x2", "p_crate_of_apples01x",
                                              "p_crate_of_apples01x"};
  EXPECT_EQ(LabelTexts(map, "object-label"), objects);
  std::vector<std::string> overlaps = Overlaps(LabelBoxes(map, 12));
  EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps, the first: " << overlaps[0];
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

// A short run with every mark the timeline draws: a character's activity and walk, her loss in
// a loaded save and her return, a death, and five conversations with long labels in five
// seconds, just before the run's end, so their labels crowd each other and the picture's edge.
campsim::CampRecord EveryMarkAndCrowdedTalk() {
  campsim::CampRecord record;
  record.endMs = 60000;
  record.characters = {"Ann"};
  auto add = [&record](uint64_t atMs, const campsim::Actor& actor, campsim::CampEventKind kind,
                       const char* text = "") {
    campsim::CampEvent e;
    e.atMs = atMs;
    e.actor = actor;
    e.kind = kind;
    e.text = text;
    record.events.push_back(e);
  };
  using K = campsim::CampEventKind;
  add(0, "Ann", K::PedSpawned);
  add(0, "Ann", K::Activity, "WORLD_HUMAN_BROOM_WORKING");
  add(8000, "Ann", K::WalkTo);
  add(12000, "Ann", K::Arrived);
  add(14000, "Ann", K::Wander);
  add(20000, campsim::kHost, K::SaveLoaded, "a save");
  add(22000, campsim::kHost, K::ScriptStarted, "second");
  add(23000, "Ann", K::PedSpawned);
  add(30000, campsim::kPlayer, K::PlayerDied);
  add(35000, campsim::kPlayer, K::PlayerRespawned);
  const char* talks[] = {"Ask about the long journey", "Ask about the journal",
                         "Tell her about the river", "Say goodbye for the night",
                         "Ask about tomorrow"};
  for (uint64_t i = 0; i < 5; ++i) {
    add(54000 + 1000 * i, campsim::kPlayer, K::PlayerAction, "holds");
    add(54000 + 1000 * i, campsim::kPlayer, K::ConversationStart, talks[i]);
    add(54800 + 1000 * i, campsim::kPlayer, K::ConversationEnd, talks[i]);
  }
  return record;
}

// Every mark in the picture has a key in the legend that names its class; each activity has one
// with its name. The line that joins a conversation's label to its bar is the label's own.
TEST(CampTimeline, TheLegendExplainsEveryMarkUsed) {
  for (const campsim::CampRecord& record : {DefaultRun(), EveryMarkAndCrowdedTalk()}) {
    ParsedSvg timeline = Parse(campsim::CampTimelineSvg(record));
    ASSERT_TRUE(timeline.wellFormed) << timeline.error;
    std::set<std::string> explained, legendWords, used, activities;
    for (size_t i = 0; i < timeline.elements.size(); ++i) {
      const Element& e = timeline.elements[i];
      auto mark = e.attributes.find("data-mark");
      if (e.group == "legend" && mark != e.attributes.end()) explained.insert(mark->second);
      if (e.group == "legend" && e.name == "text") legendWords.insert(e.text);
      auto cls = e.attributes.find("class");
      bool drawn = e.name == "rect" || e.name == "polygon" || e.name == "line";
      if (e.group == "legend" || !drawn || cls == e.attributes.end()) continue;
      if (cls->second == "conversation-leader") continue;
      used.insert(cls->second);
      // An activity bar's title names it first: "BROOM_WORKING 0:00:00.000 to 0:00:08.000".
      if (cls->second == "activity" && i + 1 < timeline.elements.size()) {
        const std::string& title = timeline.elements[i + 1].text;
        activities.insert(title.substr(0, title.find(' ')));
      }
    }
    for (const std::string& mark : used) EXPECT_EQ(explained.count(mark), 1u) << mark;
    for (const std::string& activity : activities) {
      EXPECT_EQ(legendWords.count(activity), 1u) << activity;
    }
    EXPECT_GE(used.size(), 6u);  // the bars' kinds, presence, bands, actions at the least
    EXPECT_GE(activities.size(), 1u);
  }
  ParsedSvg every = Parse(campsim::CampTimelineSvg(EveryMarkAndCrowdedTalk()));
  for (const char* mark : {"presence", "life-event", "loading-band", "dead-band", "player-action",
                           "conversation-band", "walk", "wander", "activity", "conversation"}) {
    size_t drawn = 0;
    for (const Element& e : every.elements) {
      auto cls = e.attributes.find("class");
      drawn += e.group != "legend" && cls != e.attributes.end() && cls->second == mark ? 1 : 0;
    }
    EXPECT_GE(drawn, 1u) << mark << ": the fixture shows every mark";
  }
}

// A scene that comes and goes with the world is a band across its characters' lanes from its
// coming to its going, once for each time it was there, the last to the run's end; its
// characters' strips in the world end as it goes. The camp beside it has none.
TEST(CampTimeline, AComingSceneIsABandAcrossItsLanesWhileItIsThere) {
  campsim::CampRecord record;
  record.endMs = 60000;
  record.characters = {"Sadie", "the watcher", "the dog of the watch"};
  for (const auto& [scene, name] : {std::pair<const char*, const char*>{"camp", "Sadie"},
                                    {"night_watch", "the watcher"},
                                    {"night_watch", "the dog of the watch"}}) {
    campsim::CastCharacter c;
    c.scene = scene;
    c.name = name;
    record.cast.characters.push_back(c);
  }
  record.cast.comingScenes = {"night_watch"};
  using K = campsim::CampEventKind;
  auto add = [&record](uint64_t atMs, const campsim::Actor& actor, K kind) {
    campsim::CampEvent e;
    e.atMs = atMs;
    e.actor = actor;
    e.kind = kind;
    record.events.push_back(e);
  };
  add(0, "Sadie", K::PedSpawned);
  add(12000, "night_watch", K::SceneCame);
  add(12000, "the watcher", K::PedSpawned);
  add(12000, "the dog of the watch", K::PedSpawned);
  add(42000, "night_watch", K::SceneWent);
  add(48000, "night_watch", K::SceneCame);
  add(48000, "the watcher", K::PedSpawned);
  add(48000, "the dog of the watch", K::PedSpawned);

  ParsedSvg timeline = Parse(campsim::CampTimelineSvg(record));
  ASSERT_TRUE(timeline.wellFormed) << timeline.error;
  // Written out from the picture's measures: 110 px of titles, then 1400 px for the minute, and
  // lanes of 46 px from 50 px down, the watcher's the second and his dog's the third.
  struct Band {
    double x, width, y;
  };
  const Band expected[] = {
      {390.0, 700.0, 96.0}, {390.0, 700.0, 142.0}, {1230.0, 280.0, 96.0}, {1230.0, 280.0, 142.0}};
  std::vector<Band> drawn;
  for (const Element& e : timeline.elements) {
    auto cls = e.attributes.find("class");
    if (e.name != "rect" || cls == e.attributes.end() || cls->second != "scene-band") continue;
    EXPECT_EQ(e.group, "scene-bands");
    drawn.push_back({std::stod(e.attributes.at("x")), std::stod(e.attributes.at("width")),
                     std::stod(e.attributes.at("y"))});
  }
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i].x, expected[i].x, 0.1) << i;
    EXPECT_NEAR(drawn[i].width, expected[i].width, 0.1) << i;
    EXPECT_NEAR(drawn[i].y, expected[i].y, 0.1) << i;
  }
  // The watcher's strip in the world: from his coming to his going, and again to the end.
  std::vector<double> strips;
  for (const Element& e : timeline.elements) {
    auto cls = e.attributes.find("class");
    if (e.group == "lane-the-watcher" && cls != e.attributes.end() && cls->second == "presence") {
      strips.push_back(std::stod(e.attributes.at("width")));
    }
  }
  EXPECT_EQ(strips, (std::vector<double>{700.0, 280.0}));
  bool explained = false;
  for (const Element& e : timeline.elements) {
    auto mark = e.attributes.find("data-mark");
    explained |= e.group == "legend" && mark != e.attributes.end() && mark->second == "scene-band";
  }
  EXPECT_TRUE(explained) << "the legend explains the band";
}

// Each conversation has its label, whole inside the picture, at the picture's size of letter,
// and over no other text: the camp's seven of the default run (its prompts, written out from
// scenes/camp.toml), and five long ones crowded at the run's end.
TEST(CampTimeline, EveryConversationsLabelCanBeRead) {
  struct Case {
    campsim::CampRecord record;
    std::multiset<std::string> labels;
  };
  const Case cases[] = {
      {DefaultRun(), {"Long time", "Chat", "Flirt", "Goodbye", "Empathy", "Greet", "Seduce"}},
      {EveryMarkAndCrowdedTalk(),
       {"Ask about the long journey", "Ask about the journal", "Tell her about the river",
        "Say goodbye for the night", "Ask about tomorrow"}},
  };
  for (const Case& c : cases) {
    ParsedSvg timeline = Parse(campsim::CampTimelineSvg(c.record));
    ASSERT_TRUE(timeline.wellFormed) << timeline.error;
    const Element& root = timeline.elements.front();
    double width = std::stod(root.attributes.at("width"));
    double fontSize = std::stod(root.attributes.at("font-size"));
    EXPECT_GE(fontSize, 10);
    std::multiset<std::string> labels;
    std::vector<InkBox> boxes = LabelBoxes(timeline, fontSize);
    for (size_t i = 0, text = 0; i < timeline.elements.size(); ++i) {
      const Element& e = timeline.elements[i];
      if (e.name != "text") continue;
      const InkBox& box = boxes[text++];
      auto cls = e.attributes.find("class");
      if (cls == e.attributes.end() || cls->second != "conversation-label") continue;
      labels.insert(e.text);
      EXPECT_EQ(e.attributes.count("font-size"), 0u) << e.text;
      EXPECT_GE(box.left, 0) << e.text;
      EXPECT_LE(box.right, width) << e.text;
      for (const InkBox& other : boxes) {
        if (&other == &box) continue;
        bool apart = box.right <= other.left || other.right <= box.left ||
                     box.bottom <= other.top || other.bottom <= box.top;
        EXPECT_TRUE(apart) << "\"" << e.text << "\" covers \"" << other.text << "\"";
      }
    }
    EXPECT_EQ(labels, c.labels);
  }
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
