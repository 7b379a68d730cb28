// The timeline: a lane per character, each activity a bar from the step that started it to
// the next; conversations in a lane of their own and as a band across all lanes; a scene that
// comes and goes with the world as a band across its characters' lanes while it is there.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "sim/scenario/game_time.h"
#include "sim/scenario/label_placer.h"
#include "sim/scenario/pictures.h"

namespace campsim {
namespace {

// Time zero sits at x = 110, right of the lane titles, and the end of the run at 1510. The picture
// is 20 wider than that, 1530 in all.
constexpr double kLabelWidth = 110;
constexpr double kPlotWidth = 1400;
constexpr double kTop = 50;
constexpr double kLaneHeight = 46;
// Centred in its lane: (46 - 30) / 2 leaves 8 free above and below each bar.
constexpr double kBarHeight = 30;

struct Lane {
  Actor actor;
  std::string title;
};

// A lane for each character of the cast that was spawned in the run, in the cast's order, and
// last the talk lane, which holds conversations and the player's actions.
std::vector<Lane> Lanes(const CampRecord& record) {
  std::vector<Lane> lanes;
  for (const Actor& actor : record.characters) {
    // A character without a PedSpawned event gets no lane, and Bars then drops its other events,
    // since it finds no lane for them.
    bool there = std::any_of(record.events.begin(), record.events.end(), [&](const CampEvent& e) {
      return e.actor == actor && e.kind == CampEventKind::PedSpawned;
    });
    if (there) lanes.push_back({actor, actor});
  }
  // Added even when nobody was spawned, so there is at least one lane. Its actor is kPlayer, which
  // Bars compares with to know the talk lane; "talk" is only the title.
  lanes.push_back({kPlayer, "talk"});
  return lanes;
}

// A lane's title as an SVG id: letters and digits kept, anything else a '-'.
std::string LaneId(const std::string& title) {
  std::string id = "lane-";
  // std::isalnum is undefined for negative values, which a plain char can hold for the bytes of a
  // UTF-8 name, hence the cast.
  for (char c : title) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  return id;
}

// Fills for activities, handed out in order of first appearance, so no two activities of a
// run share one (a run with more than these reuses them from the start).
constexpr const char* kActivityFills[] = {
    "#f6c85f", "#9dd866", "#ca472f", "#6f4e7c", "#0b84a5", "#ffa056", "#8dddd0", "#e377c2",
    "#bcbd22", "#17becf", "#1f77b4", "#ff9896", "#c5b0d5", "#8c564b", "#98df8a", "#7f7f7f"};
constexpr size_t kFillCount = sizeof kActivityFills / sizeof kActivityFills[0];
constexpr double kCharPixels = 7.5;  // a generous width of one capital at font size 11

struct Bar {
  // Index into the vector from Lanes, so bars and lanes must come from the same call.
  size_t lane;
  uint64_t fromMs;
  uint64_t toMs;
  // Also written as the SVG class of the bar's rect, and what Fill chooses the colour by.
  std::string kind;  // activity, walk, wander, conversation
  std::string label;
};

std::string Short(const std::string& scenario) {
  const char* prefixes[] = {"CC_WORLD_HUMAN_", "WORLD_HUMAN_", "WORLD_ANIMAL_"};
  for (const char* prefix : prefixes) {
    std::string p = prefix;
    // Cuts a prefix only at the very start: "WORLD_HUMAN_SMOKE" gives "SMOKE". A text shorter than
    // the prefix compares unequal and is returned whole.
    if (scenario.compare(0, p.size(), p) == 0) return scenario.substr(p.size());
  }
  return scenario;
}

const char* Fill(const Bar& bar, const std::vector<std::string>& activities) {
  if (bar.kind == "walk") return "#d0d0d0";
  if (bar.kind == "wander") return "#e8e8e8";
  if (bar.kind == "conversation") return "#f1948a";
  // The list must be the one Activities made from the same bars, so that the label is found in it.
  // With 16 fills, the activity at index 16 gets the fill of index 0 again.
  size_t index = static_cast<size_t>(std::find(activities.begin(), activities.end(), bar.label) -
                                     activities.begin());
  return kActivityFills[index % kFillCount];
}

// The order of this list decides the colours, both in Fill and in the legend. Walks, wanders and
// conversations have fixed fills and stay out of it.
std::vector<std::string> Activities(const std::vector<Bar>& bars) {
  std::vector<std::string> names;
  for (const Bar& bar : bars) {
    if (bar.kind == "activity" && std::find(names.begin(), names.end(), bar.label) == names.end()) {
      names.push_back(bar.label);
    }
  }
  return names;
}

// The scene of the lane's character; empty for the talk lane.
std::string SceneOfLane(const CampRecord& record, const Lane& lane) {
  for (const CastCharacter& c : record.cast.characters) {
    if (c.name == lane.actor) return c.scene;
  }
  return "";
}

std::vector<Bar> Bars(const CampRecord& record, const std::vector<Lane>& lanes) {
  const size_t kLaneCount = lanes.size();
  std::vector<Bar> bars;
  std::vector<long> open(kLaneCount, -1);  // the bar still running in each lane
  auto close = [&](size_t lane, uint64_t at) {
    if (open[lane] >= 0) bars[static_cast<size_t>(open[lane])].toMs = at;
    open[lane] = -1;
  };
  for (const CampEvent& e : record.events) {
    // A loaded save ends whatever anyone was doing; a reload ends the conversation the old
    // instance was playing, while the world goes on; a scene that went takes its characters'
    // doings with it.
    for (size_t lane = 0; lane < kLaneCount; ++lane) {
      bool talk = lanes[lane].actor == kPlayer;
      bool sceneWent =
          e.kind == CampEventKind::SceneWent && e.actor == SceneOfLane(record, lanes[lane]);
      if (e.kind == CampEventKind::SaveLoaded || sceneWent ||
          (talk && e.kind == CampEventKind::PluginReloaded)) {
        close(lane, e.atMs);
      }
    }
    std::string kind;
    std::string label;
    switch (e.kind) {
      case CampEventKind::Activity:
        kind = "activity";
        label = Short(e.text);
        break;
      case CampEventKind::WalkTo:
        kind = "walk";
        label = "walk";
        break;
      case CampEventKind::Wander:
        kind = "wander";
        label = "wander";
        break;
      case CampEventKind::ConversationStart:
        kind = "conversation";
        label = e.text;
        break;
      case CampEventKind::Arrived:
      case CampEventKind::ConversationEnd:
        break;
      default:
        continue;
    }
    auto lane = std::find_if(lanes.begin(), lanes.end(),
                             [&e](const Lane& l) { return l.actor == e.actor; });
    if (lane == lanes.end()) continue;
    size_t index = static_cast<size_t>(lane - lanes.begin());
    close(index, e.atMs);
    if (kind.empty()) continue;
    open[index] = static_cast<long>(bars.size());
    bars.push_back({index, e.atMs, record.endMs, kind, label});
  }
  return bars;
}

// The life events' names on the timeline, and the stretches between two of them: the loading
// screen and the time the player lies dead.
struct LifeMark {
  CampEventKind kind;
  const char* name;
};
// A life event whose kind is not in this table still gets its line, but with an empty name beside
// it.
constexpr LifeMark kLifeMarks[] = {
    {CampEventKind::SaveLoaded, "save loaded"},
    {CampEventKind::PlayerDied, "player dies"},
    {CampEventKind::PlayerRespawned, "player respawns"},
    {CampEventKind::PluginReloaded, "plugin reloaded"},
    {CampEventKind::ScriptStarted, "ScriptMain starts"},
};

// CampTimelineSvg pairs the first `from` event with the next `to` event after it; cls and fill go
// into the SVG as they are.
struct LifeBand {
  CampEventKind from;
  CampEventKind to;
  const char* cls;
  const char* fill;
};
constexpr LifeBand kLifeBands[] = {
    {CampEventKind::SaveLoaded, CampEventKind::ScriptStarted, "loading-band", "#95a5a6"},
    {CampEventKind::PlayerDied, CampEventKind::PlayerRespawned, "dead-band", "#2c3e50"},
};

const char* LifeMarkName(CampEventKind kind) {
  for (const LifeMark& mark : kLifeMarks) {
    if (mark.kind == kind) return mark.name;
  }
  return "";
}

// A tick step that gives at most about a dozen ticks over the run.
uint64_t TickStep(uint64_t endMs) {
  const uint64_t minutes[] = {1, 2, 5, 10, 15, 30, 60, 120, 240};
  for (uint64_t m : minutes) {
    // The division rounds down, so there are at most 13 ticks with the one at zero. A run of 45
    // minutes gives 45, then 22, then 9, and so a tick every 5 minutes.
    if (endMs / (m * 60000) <= 12) return m * 60000;
  }
  // For runs of 52 hours or more, every 8 hours; from here on the number of ticks grows with the
  // run.
  return 480 * 60000;
}

// When each lane's character stood in the world: from a spawn until a loaded save took it away
// or the run ended. A gap between bars inside it is a character standing idle.
struct Presence {
  size_t lane;
  uint64_t fromMs;
  uint64_t toMs;
};

std::vector<Presence> Presences(const CampRecord& record, const std::vector<Lane>& lanes) {
  std::vector<Presence> spans;
  std::vector<long> open(lanes.size(), -1);
  for (const CampEvent& e : record.events) {
    for (size_t lane = 0; lane < lanes.size(); ++lane) {
      const bool sceneWent =
          e.kind == CampEventKind::SceneWent && e.actor == SceneOfLane(record, lanes[lane]);
      if ((e.kind == CampEventKind::SaveLoaded || sceneWent) && open[lane] >= 0) {
        spans[static_cast<size_t>(open[lane])].toMs = e.atMs;
        open[lane] = -1;
      }
      bool spawned = e.kind == CampEventKind::PedSpawned && e.actor == lanes[lane].actor;
      if (spawned && open[lane] < 0 && lanes[lane].actor != kPlayer) {
        open[lane] = static_cast<long>(spans.size());
        spans.push_back({lane, e.atMs, record.endMs});
      }
    }
  }
  return spans;
}

// While a scene that comes and goes was there: from its coming to its going, or the run's end.
struct SceneBand {
  std::string scene;
  uint64_t fromMs;
  uint64_t toMs;
};

std::vector<SceneBand> SceneBands(const CampRecord& record) {
  std::vector<SceneBand> bands;
  std::map<std::string, size_t> open;
  for (const CampEvent& e : record.events) {
    if (e.kind == CampEventKind::SceneCame && open.count(e.actor) == 0) {
      open[e.actor] = bands.size();
      bands.push_back({e.actor, e.atMs, record.endMs});
    } else if (e.kind == CampEventKind::SceneWent && open.count(e.actor) != 0) {
      bands[open[e.actor]].toMs = e.atMs;
      open.erase(e.actor);
    }
  }
  return bands;
}

constexpr const char* kSceneBandFill = "#5dade2";

// A key of the legend: the mark it explains (the class the mark is drawn with), how its swatch
// looks and the words beside it.
enum class Swatch { Bar, Band, Strip, Triangle, DashedLine };
struct LegendKey {
  const char* mark;
  Swatch swatch;
  std::string fill;
  std::string words;
};

std::string SwatchSvg(const LegendKey& key, double left, double top) {
  char text[320];
  switch (key.swatch) {
    case Swatch::Bar:
    case Swatch::Band:
      std::snprintf(text, sizeof text,
                    "<rect x=\"%.1f\" y=\"%.1f\" width=\"14\" height=\"14\" fill=\"%s\" "
                    "fill-opacity=\"%s\"/>",
                    left, top, key.fill.c_str(), key.swatch == Swatch::Band ? "0.3" : "1");
      break;
    case Swatch::Strip:
      std::snprintf(text, sizeof text,
                    "<rect x=\"%.1f\" y=\"%.1f\" width=\"14\" height=\"3\" fill=\"%s\"/>", left,
                    top + 10, key.fill.c_str());
      break;
    case Swatch::Triangle:
      std::snprintf(text, sizeof text,
                    "<polygon points=\"%.1f,%.1f %.1f,%.1f %.1f,%.1f\" fill=\"%s\"/>", left + 7,
                    top + 2, left + 2, top + 12, left + 12, top + 12, key.fill.c_str());
      break;
    case Swatch::DashedLine:
      std::snprintf(text, sizeof text,
                    "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                    "stroke-dasharray=\"4 3\"/>",
                    left + 7, top, left + 7, top + 14, key.fill.c_str());
      break;
  }
  return text;
}

}  // namespace

std::string CampTimelineSvg(const CampRecord& record) {
  uint64_t endMs = std::max<uint64_t>(record.endMs, 1);
  double width = kLabelWidth + kPlotWidth + 20;
  std::vector<Lane> lanes = Lanes(record);
  const size_t kLaneCount = lanes.size();
  std::vector<Bar> bars = Bars(record, lanes);
  std::vector<Presence> presences = Presences(record, lanes);
  std::vector<SceneBand> sceneBands = SceneBands(record);
  std::vector<std::string> activities = Activities(bars);
  constexpr size_t kLegendColumns = 4;
  auto x = [endMs](uint64_t ms) { return kLabelWidth + kPlotWidth * double(ms) / double(endMs); };
  double lanesBottom = kTop + kLaneCount * kLaneHeight;
  char text[512];

  // Under the lanes, below the player's actions: each conversation's label at its start, and
  // the life events' names beside their lines. Labels close in time stack downwards, so none
  // covers another; one that would leave the picture hangs to the left of its mark instead.
  constexpr double kLabelFontSize = 11;
  LabelPlacer placer(kLabelFontSize, width, 1e9);
  const double firstRow = lanesBottom + 30;
  std::string talk;
  double lowest = lanesBottom;
  for (const Bar& bar : bars) {
    if (bar.kind != "conversation") continue;
    double at = x(bar.fromMs);
    LabelSpot spot = placer.Stack({at, firstRow, "start"}, 1.3 * kLabelFontSize, bar.label);
    std::snprintf(text, sizeof text,
                  "<line class=\"conversation-leader\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" "
                  "y2=\"%.1f\" stroke=\"#c0392b\" stroke-width=\"0.8\"/>\n"
                  "<text class=\"conversation-label\" x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" "
                  "fill=\"#922b21\">",
                  at, lanesBottom - kLaneHeight + (kLaneHeight + kBarHeight) / 2, at,
                  spot.y - kLabelFontSize, spot.x, spot.y, spot.anchor);
    talk += text + XmlEscape(bar.label) + "</text>\n";
    lowest = std::max(lowest, spot.y);
  }
  std::string life;
  for (const CampEvent& e : record.events) {
    if (!IsLifeEvent(e.kind)) continue;
    double at = x(e.atMs), markY = firstRow - 4;
    std::snprintf(text, sizeof text,
                  "<line class=\"life-event\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
                  "stroke=\"#000\" stroke-dasharray=\"4 3\"><title>",
                  at, kTop, at, markY - 4);
    life += text + XmlEscape(EventLine(e)) + "</title></line>\n";
    LabelSpot spot =
        placer.Stack({at + 3, markY + 4, "start"}, 1.3 * kLabelFontSize, LifeMarkName(e.kind));
    std::snprintf(text, sizeof text,
                  "<text class=\"life-label\" x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\">", spot.x,
                  spot.y, spot.anchor);
    life += text + XmlEscape(LifeMarkName(e.kind)) + "</text>\n";
    lowest = std::max(lowest, spot.y);
  }

  // The legend explains every kind of mark the picture holds: the bars of each kind (each
  // activity by its fill), the time a character stood there, the conversations' bands, the
  // player's actions and the life events with their bands.
  std::vector<LegendKey> keys = {{"walk", Swatch::Bar, "#d0d0d0", "walk"},
                                 {"wander", Swatch::Bar, "#e8e8e8", "wander"}};
  for (size_t i = 0; i < activities.size(); ++i) {
    keys.push_back({"activity", Swatch::Bar, kActivityFills[i % kFillCount], activities[i]});
  }
  keys.push_back({"conversation", Swatch::Bar, "#f1948a", "conversation (talk lane)"});
  keys.push_back({"conversation-band", Swatch::Band, "#f1948a", "a conversation, across lanes"});
  if (!presences.empty()) {
    keys.push_back({"presence", Swatch::Strip, "#555", "in the world (a gap above: idle)"});
  }
  if (!sceneBands.empty()) {
    keys.push_back(
        {"scene-band", Swatch::Band, kSceneBandFill, "a scene there by its [present] conditions"});
  }
  bool acted = std::any_of(record.events.begin(), record.events.end(), [](const CampEvent& e) {
    return e.kind == CampEventKind::PlayerAction;
  });
  if (acted) keys.push_back({"player-action", Swatch::Triangle, "#27ae60", "the player acts"});
  bool lived = std::any_of(record.events.begin(), record.events.end(),
                           [](const CampEvent& e) { return IsLifeEvent(e.kind); });
  if (lived) keys.push_back({"life-event", Swatch::DashedLine, "#000", "a life event"});
  const char* bandWords[] = {"loading screen", "the player lies dead"};
  for (size_t i = 0; i < std::size(kLifeBands); ++i) {
    bool shown = std::any_of(record.events.begin(), record.events.end(),
                             [&](const CampEvent& e) { return e.kind == kLifeBands[i].from; });
    if (shown) {
      keys.push_back({kLifeBands[i].cls, Swatch::Band, kLifeBands[i].fill, bandWords[i]});
    }
  }

  double legendTop = std::max(lanesBottom + 30, lowest + 20);
  double height = legendTop + 20 * ((keys.size() + kLegendColumns - 1) / kLegendColumns) + 10;

  std::snprintf(text, sizeof text,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"11\">\n"
                "<title>The camp over game time</title>\n"
                "<rect x=\"0\" y=\"0\" width=\"%.0f\" height=\"%.0f\" fill=\"#ffffff\"/>\n",
                width, height, width, height, width, height);
  std::string svg = text;

  svg += "<g id=\"conversation-bands\">\n";
  for (const Bar& bar : bars) {
    if (bar.kind != "conversation") continue;
    std::snprintf(text, sizeof text,
                  "<rect class=\"conversation-band\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
                  "height=\"%.1f\" fill=\"#f1948a\" fill-opacity=\"0.25\"/>\n",
                  x(bar.fromMs), kTop, std::max(1.0, x(bar.toMs) - x(bar.fromMs)),
                  kLaneCount * kLaneHeight);
    svg += text;
  }
  svg += "</g>\n<g id=\"scene-bands\">\n";
  for (const SceneBand& band : sceneBands) {
    for (size_t lane = 0; lane < kLaneCount; ++lane) {
      if (SceneOfLane(record, lanes[lane]) != band.scene) continue;
      std::snprintf(text, sizeof text,
                    "<rect class=\"scene-band\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
                    "height=\"%.1f\" fill=\"%s\" fill-opacity=\"0.3\"><title>",
                    x(band.fromMs), kTop + lane * kLaneHeight,
                    std::max(1.0, x(band.toMs) - x(band.fromMs)), kLaneHeight, kSceneBandFill);
      svg += text +
             XmlEscape(band.scene + " there " + FormatGameTime(band.fromMs) + " to " +
                       FormatGameTime(band.toMs)) +
             "</title></rect>\n";
    }
  }
  svg += "</g>\n<g id=\"life-bands\">\n";
  for (const LifeBand& band : kLifeBands) {
    const CampEvent* from = nullptr;
    auto draw = [&](uint64_t toMs) {
      std::snprintf(text, sizeof text,
                    "<rect class=\"%s\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" "
                    "fill=\"%s\" fill-opacity=\"0.3\"/>\n",
                    band.cls, x(from->atMs), kTop, std::max(1.0, x(toMs) - x(from->atMs)),
                    kLaneCount * kLaneHeight, band.fill);
      svg += text;
      from = nullptr;
    };
    for (const CampEvent& e : record.events) {
      if (from == nullptr && e.kind == band.from) {
        from = &e;
      } else if (from != nullptr && e.kind == band.to) {
        draw(e.atMs);
      }
    }
    if (from != nullptr) draw(endMs);
  }
  svg += "</g>\n<g id=\"axis\">\n";
  for (uint64_t t = 0; t <= endMs; t += TickStep(endMs)) {
    std::snprintf(text, sizeof text,
                  "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ccc\"/>"
                  "<text class=\"tick\" x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n",
                  x(t), kTop - 6, x(t), kTop + kLaneCount * kLaneHeight, x(t), kTop - 10,
                  FormatGameTime(t).substr(0, FormatGameTime(t).size() - 4).c_str());
    svg += text;
  }
  svg += "</g>\n";
  for (size_t lane = 0; lane < kLaneCount; ++lane) {
    double top = kTop + lane * kLaneHeight;
    std::snprintf(text, sizeof text,
                  "<g class=\"lane\" id=\"%s\">\n"
                  "<text class=\"lane-title\" x=\"8\" y=\"%.1f\" font-size=\"13\" fill=\"%s\">",
                  XmlEscape(LaneId(lanes[lane].title)).c_str(), top + kLaneHeight / 2 + 4,
                  ActorColour(record, lanes[lane].actor));
    svg += text + XmlEscape(lanes[lane].title) + "</text>\n";
    for (const Presence& span : presences) {
      if (span.lane != lane) continue;
      std::snprintf(text, sizeof text,
                    "<rect class=\"presence\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
                    "height=\"3\" fill=\"#555\"/>\n",
                    x(span.fromMs), top + (kLaneHeight + kBarHeight) / 2 + 1,
                    std::max(1.0, x(span.toMs) - x(span.fromMs)));
      svg += text;
    }
    for (const Bar& bar : bars) {
      if (bar.lane != lane) continue;
      double left = x(bar.fromMs), barWidth = std::max(1.0, x(bar.toMs) - x(bar.fromMs));
      std::snprintf(text, sizeof text,
                    "<rect class=\"%s\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" "
                    "fill=\"%s\" stroke=\"#fff\" stroke-width=\"0.5\"><title>",
                    bar.kind.c_str(), left, top + (kLaneHeight - kBarHeight) / 2, barWidth,
                    kBarHeight, Fill(bar, activities));
      svg += text + XmlEscape(bar.label) + " " + FormatGameTime(bar.fromMs) + " to " +
             FormatGameTime(bar.toMs) + "</title></rect>\n";
      // A name only where it fits: about 6 px a character.
      if (barWidth > kCharPixels * bar.label.size() + 6) {
        std::snprintf(text, sizeof text, "<text class=\"bar-label\" x=\"%.1f\" y=\"%.1f\">",
                      left + 3, top + kLaneHeight / 2 + 4);
        svg += text + XmlEscape(bar.label) + "</text>\n";
      }
    }
    svg += "</g>\n";
  }
  svg += "<g id=\"player-actions\">\n";
  for (const CampEvent& e : record.events) {
    if (e.kind != CampEventKind::PlayerAction) continue;
    double px = x(e.atMs), bottom = lanesBottom;
    std::snprintf(text, sizeof text,
                  "<polygon class=\"player-action\" points=\"%.1f,%.1f %.1f,%.1f %.1f,%.1f\" "
                  "fill=\"#27ae60\"><title>",
                  px, bottom + 2, px - 5, bottom + 12, px + 5, bottom + 12);
    svg += text + XmlEscape("player " + e.text + " at " + FormatGameTime(e.atMs)) +
           "</title></polygon>\n";
  }
  svg += "</g>\n<g id=\"conversation-labels\">\n" + talk;
  svg += "</g>\n<g id=\"life-events\">\n" + life;
  svg += "</g>\n<g id=\"legend\">\n";
  for (size_t i = 0; i < keys.size(); ++i) {
    double left = kLabelWidth + (i % kLegendColumns) * (kPlotWidth / kLegendColumns);
    double top = legendTop + 20 * (i / kLegendColumns);
    std::snprintf(text, sizeof text,
                  "<g class=\"legend-key\" data-mark=\"%s\">%s<text class=\"legend-label\" "
                  "x=\"%.1f\" y=\"%.1f\">",
                  keys[i].mark, SwatchSvg(keys[i], left, top).c_str(), left + 20, top + 11);
    svg += text + XmlEscape(keys[i].words) + "</text></g>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace campsim
