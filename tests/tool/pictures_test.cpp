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
  std::string text;  // its own character data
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
  std::vector<size_t> open;  // the elements not yet closed, by index
};

ParsedSvg Parse(const std::string& svg) {
  ParsedSvg parsed;
  ParseState state{&parsed, {}, {}};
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
        s->open.push_back(s->out->elements.size());
        s->out->elements.push_back(std::move(e));
      },
      [](void* data, const XML_Char*) {
        auto* s = static_cast<ParseState*>(data);
        s->groups.pop_back();
        s->open.pop_back();
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto* s = static_cast<ParseState*>(data);
    s->out->text.append(text, static_cast<size_t>(length));
    if (!s->open.empty()) s->out->elements[s->open.back()].text.append(text, length);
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

// Where a label's letters fall: its baseline at (x, y), anchored at its start, middle or end.
// A sans-serif face at font size F: capitals rise about 0.7 F above the baseline, descenders
// drop about 0.2 F below it, and a letter is about 0.55 F wide on average (digits 0.55 F).
struct InkBox {
  double left, top, right, bottom;
  std::string text;
};

size_t CodePoints(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::vector<InkBox> LabelBoxes(const ParsedSvg& svg, double fontSize) {
  std::vector<InkBox> boxes;
  for (const Element& e : svg.elements) {
    if (e.name != "text") continue;
    double x = std::stod(e.attributes.at("x")), y = std::stod(e.attributes.at("y"));
    double width = 0.55 * fontSize * static_cast<double>(CodePoints(e.text));
    auto anchor = e.attributes.find("text-anchor");
    std::string how = anchor == e.attributes.end() ? "start" : anchor->second;
    double left = how == "end" ? x - width : how == "middle" ? x - width / 2 : x;
    boxes.push_back({left, y - 0.7 * fontSize, left + width, y + 0.2 * fontSize, e.text});
  }
  return boxes;
}

std::vector<std::string> Overlaps(const std::vector<InkBox>& boxes) {
  std::vector<std::string> overlaps;
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const InkBox &a = boxes[i], &b = boxes[j];
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
        overlaps.push_back("\"" + a.text + "\" and \"" + b.text + "\"");
      }
    }
  }
  return overlaps;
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
