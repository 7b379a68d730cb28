// The two pictures: well-formed XML (read by a real parser) holding what they must show.

#include "sim/scenario/pictures.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "default_run.h"

namespace {

// What the parser saw: whether the document is well-formed, and each element with its
// attributes and the id of the group it is in.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string group;
};
struct ParsedSvg {
  bool wellFormed = false;
  std::string error;
  std::string root;
  std::vector<Element> elements;
  std::string text;  // all character data

  size_t Count(const std::string& group, const std::string& name,
               const std::string& cls = "") const {
    size_t count = 0;
    for (const Element& e : elements) {
      auto found = e.attributes.find("class");
      bool classMatches = cls.empty() || (found != e.attributes.end() && found->second == cls);
      count += e.group == group && e.name == name && classMatches ? 1 : 0;
    }
    return count;
  }
};

struct ParseState {
  ParsedSvg* out;
  std::vector<std::string> groups;
};

ParsedSvg Parse(const std::string& svg) {
  ParsedSvg parsed;
  ParseState state{&parsed, {}};
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* s = static_cast<ParseState*>(data);
        Element e;
        e.name = name;
        for (size_t i = 0; attributes[i] != nullptr; i += 2) {
          e.attributes[attributes[i]] = attributes[i + 1];
        }
        if (s->out->root.empty()) s->out->root = name;
        for (auto it = s->groups.rbegin(); it != s->groups.rend(); ++it) {
          if (!it->empty()) {
            e.group = *it;
            break;
          }
        }
        auto id = e.attributes.find("id");
        s->groups.push_back(id != e.attributes.end() ? id->second : "");
        s->out->elements.push_back(std::move(e));
      },
      [](void* data, const XML_Char*) { static_cast<ParseState*>(data)->groups.pop_back(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    static_cast<ParseState*>(data)->out->text.append(text, static_cast<size_t>(length));
  });
  parsed.wellFormed =
      XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), XML_TRUE) == XML_STATUS_OK;
  if (!parsed.wellFormed) {
    parsed.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                   std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
  return parsed;
}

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
  for (const char* walker : {"Sadie", "dog", "horse", "wolf"}) {
    EXPECT_GE(pathsOf[walker], 1u) << walker << " walked but has no path";
  }
  EXPECT_NE(map.text.find("pg_ambient_camp_add_hangmix"), std::string::npos);
}

TEST(CampTimeline, HasALanePerCharacterWithActivitiesAndConversations) {
  ParsedSvg timeline = Parse(campsim::CampTimelineSvg(DefaultRun()));
  ASSERT_TRUE(timeline.wellFormed) << timeline.error;
  EXPECT_EQ(timeline.root, "svg");
  for (const char* lane : {"lane-Sadie", "lane-dog", "lane-wolf", "lane-horse"}) {
    EXPECT_GE(timeline.Count(lane, "rect", "activity"), 3u) << lane;
  }
  EXPECT_GE(timeline.Count("lane-Sadie", "rect", "walk"), 10u);
  EXPECT_GE(timeline.Count("lane-horse", "rect", "wander"), 4u);
  EXPECT_EQ(timeline.Count("lane-talk", "rect", "conversation"), 7u);
  EXPECT_EQ(timeline.Count("conversation-bands", "rect", "conversation-band"), 7u);
  size_t actions = 0;
  for (const campsim::CampEvent& e : DefaultRun().events) {
    actions += e.kind == campsim::CampEventKind::PlayerAction ? 1 : 0;
  }
  EXPECT_EQ(timeline.Count("player-actions", "polygon", "player-action"), actions);
  EXPECT_NE(timeline.text.find("COFFEE_DRINK"), std::string::npos);
}

// Names come from the game and the scenario: characters XML gives meaning to must be
// escaped, in either picture.
TEST(Pictures, EscapeMarkupInNames) {
  campsim::CampRecord record;
  record.endMs = 60000;
  campsim::CampEvent activity;
  activity.actor = campsim::Actor::Sadie;
  activity.kind = campsim::CampEventKind::Activity;
  activity.text = "A&B <\"quoted\">";
  record.events.push_back(activity);
  campsim::CampEvent propset = activity;
  propset.actor = campsim::Actor::Camp;
  propset.kind = campsim::CampEventKind::PropsetPlaced;
  record.events.push_back(propset);
  campsim::CampEvent action = activity;
  action.actor = campsim::Actor::Player;
  action.kind = campsim::CampEventKind::PlayerAction;
  action.atMs = 1000;
  record.events.push_back(action);

  for (const std::string& svg : {campsim::CampMapSvg(record), campsim::CampTimelineSvg(record)}) {
    ParsedSvg parsed = Parse(svg);
    ASSERT_TRUE(parsed.wellFormed) << parsed.error << "\n" << svg;
    EXPECT_NE(parsed.text.find("A&B <\"quoted\">"), std::string::npos);
  }
}

}  // namespace
