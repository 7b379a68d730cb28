// The camp from above: north up, one SVG unit per pixel, the map fitted to what was there.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <vector>

#include "sim/scenario/label_placer.h"
#include "sim/scenario/pictures.h"

namespace campsim {
namespace {

constexpr double kMapPixels = 1000;  // the longer side of the map area
constexpr double kMargin = 40;
constexpr double kLegendHeight = 90;  // with one row of paths
constexpr double kLegendRow = 22;
constexpr double kLegendCharPixels = 7.0;  // a generous width of one letter at font size 12

struct Bounds {
  // The limits start inverted, so the first point added sets all four. While minX is above maxX
  // nothing has been added, which CampMapSvg uses as its test for an empty map.
  double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX, maxY = -DBL_MAX;
  void Add(const sim::Vec3& p) {
    minX = std::min(minX, double{p.x});
    maxX = std::max(maxX, double{p.x});
    minY = std::min(minY, double{p.y});
    maxY = std::max(maxY, double{p.y});
  }
};

// Maps world metres to picture pixels with one scale for both axes, so distances keep their
// proportions. It copies the bounds, so every point must have been added before it is built. An
// area of 50 m by 20 m gets 20 pixels per metre, a width of 1080 and a height of 480, margins
// included.
class Projection {
 public:
  explicit Projection(const Bounds& b) : b_(b) {
    // The floor of 1 m avoids a division by zero when all points coincide.
    double span = std::max({b.maxX - b.minX, b.maxY - b.minY, 1.0});
    scale_ = kMapPixels / span;
  }
  double X(const sim::Vec3& p) const { return kMargin + (p.x - b_.minX) * scale_; }
  // SVG's y grows downwards and the world's grows to the north, so y is measured from the northern
  // edge.
  double Y(const sim::Vec3& p) const { return kMargin + (b_.maxY - p.y) * scale_; }
  double Width() const { return 2 * kMargin + (b_.maxX - b_.minX) * scale_; }
  double Height() const { return 2 * kMargin + (b_.maxY - b_.minY) * scale_; }
  double Scale() const { return scale_; }

 private:
  Bounds b_;
  double scale_ = 1;
};

// The format may hold up to four conversions, all for doubles such as %.1f; values it doesn't use
// are ignored. The result is cut at 255 characters, so callers append names and other free text
// outside it.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// A walk target, with every actor that walked to it and its place in that actor's order.
struct Waypoint {
  // The first actor that walked here, whose colour the ring takes. Later ones only add to the
  // label.
  Actor actor;
  sim::Vec3 pos;
  std::string label;
};

// Targets closer than this are drawn as one, so shared points get one label.
constexpr double kSamePointMetres = 2.0;

// Height is ignored, as the map is flat. The limit itself is excluded: points 1.9 m apart are one,
// points 2 m apart are two.
bool Near(const sim::Vec3& a, const sim::Vec3& b) {
  return std::hypot(double{a.x} - b.x, double{a.y} - b.y) < kSamePointMetres;
}

// Merges targets in two steps: first an actor's repeated walks to a spot, then different actors'
// walks to the same spot. If the player walks to A, B and A again, and the reader then walks to B,
// the result is A with "player 1" and B with "player 2, reader 1".
std::vector<Waypoint> Waypoints(const CampRecord& record) {
  std::vector<Waypoint> points;
  std::vector<std::pair<Actor, sim::Vec3>> seen;  // per actor, its distinct targets in order
  for (const CampEvent& e : record.events) {
    if (e.kind != CampEventKind::WalkTo) continue;
    bool known = std::any_of(seen.begin(), seen.end(), [&e](const auto& s) {
      return s.first == e.actor && Near(s.second, e.pos);
    });
    if (known) continue;
    seen.emplace_back(e.actor, e.pos);
    // The target was added just above, so the count includes it and the numbers start at 1.
    size_t order = static_cast<size_t>(std::count_if(
        seen.begin(), seen.end(), [&e](const auto& s) { return s.first == e.actor; }));
    std::string name = e.actor + " " + std::to_string(order);
    auto shared = std::find_if(points.begin(), points.end(),
                               [&e](const Waypoint& w) { return Near(w.pos, e.pos); });
    if (shared != points.end()) {
      shared->label += ", " + name;
    } else {
      points.push_back({e.actor, e.pos, name});
    }
  }
  return points;
}

// The text is escaped here, so callers pass it raw. The class and anchor go in as they are and
// must be plain attribute values.
std::string Label(double x, double y, const std::string& text, const char* cls,
                  const char* anchor = "start") {
  char head[160];
  std::snprintf(head, sizeof head, "<text class=\"%s\" x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\">",
                cls, x, y, anchor);
  return head + XmlEscape(text) + "</text>\n";
}

// A label beside its mark, where the placer finds room.
std::string PlacedLabel(LabelPlacer& placer, const LabelSpot& preferred, double markX, double markY,
                        double clearance, const std::string& text, const char* cls) {
  LabelSpot spot = placer.Place(preferred, markX, markY, clearance, text);
  return Label(spot.x, spot.y, text, cls, spot.anchor);
}

// A camp built again (after a save was loaded) puts the same things at the same spots: one
// label says it for all of them.
bool SaidBefore(const std::vector<std::pair<std::string, sim::Vec3>>& said, const std::string& text,
                const sim::Vec3& pos) {
  return std::any_of(said.begin(), said.end(),
                     [&](const auto& s) { return s.first == text && Near(s.second, pos); });
}

// Where each character with a path on the map has its key in the legend: in the cast's order,
// as many to a row as fit the picture's width.
struct LegendKey {
  Actor actor;
  double x;
  int row;
};

std::vector<LegendKey> LegendKeys(const CampRecord& record, double width) {
  std::vector<LegendKey> keys;
  double x = kMargin;
  int row = 0;
  for (const Actor& actor : record.characters) {
    if (record.paths.count(actor) == 0) continue;
    // The key needs 48 pixels for its line and gaps, plus the name and the 7 characters of "'s
    // path". A name of 6 letters takes 48 + 7 * 13 = 139 pixels; one of 4 letters would take 125
    // and gets the minimum of 130.
    double advance = std::max(130.0, 48 + kLegendCharPixels * (actor.size() + 7));
    // The first key of a row stays there even when it is too wide, as a new row would give it no
    // more room.
    if (x > kMargin && x + advance > width) {
      x = kMargin;
      ++row;
    }
    keys.push_back({actor, x, row});
    x += advance;
  }
  return keys;
}

}  // namespace

// Works in two passes: the first collects the bounds of everything to be drawn, the second draws
// it. SVG paints in document order, so paths lie at the bottom and spawn points on top.
std::string CampMapSvg(const CampRecord& record) {
  Bounds bounds;
  for (const CampEvent& e : record.events) {
    // These are the kinds drawn below. A further kind that gets a mark must be added here too, or
    // its mark can fall outside the picture.
    bool placed = e.kind == CampEventKind::PedSpawned || e.kind == CampEventKind::ObjectPlaced ||
                  e.kind == CampEventKind::PropsetPlaced || e.kind == CampEventKind::WalkTo;
    if (placed) bounds.Add(e.pos);
  }
  for (const auto& [actor, paths] : record.paths) {
    for (const Path& path : paths) {
      for (const sim::Vec3& p : path) bounds.Add(p);
    }
  }
  // With nothing to draw, a single default point gives a small valid map; the inverted limits
  // would make the height negative.
  if (bounds.minX > bounds.maxX) bounds.Add(sim::Vec3{});
  Projection at(bounds);
  constexpr double kLabelRoom = 140;  // names right of the easternmost points
  // The minimum keeps room for the fixed legend keys, whose scale bar starts at x = 490 however
  // narrow the map is.
  double width = std::max(at.Width() + kLabelRoom, 640.0);
  std::vector<LegendKey> keys = LegendKeys(record, width);
  // The last key's row index equals the number of rows beyond the first, which kLegendHeight
  // already covers.
  int extraRows = keys.empty() ? 0 : keys.back().row;
  double height = at.Height() + kLegendHeight + kLegendRow * extraRows;

  std::string svg = Format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
      "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"12\">\n",
      width, height, width, height);
  svg += "<title>The camp from above</title>\n";
  svg += Format(
      "<rect class=\"ground\" x=\"0\" y=\"0\" width=\"%.0f\" height=\"%.0f\" "
      "fill=\"#f4efe1\"/>\n",
      width, height);

  svg += "<g id=\"paths\" fill=\"none\" stroke-width=\"2\" stroke-opacity=\"0.7\">\n";
  for (const auto& [actor, paths] : record.paths) {
    for (const Path& path : paths) {
      // A single point makes no line.
      if (path.size() < 2) continue;
      svg += "<polyline class=\"path\" data-actor=\"" + XmlEscape(actor) + "\" stroke=\"" +
             ActorColour(record, actor) + "\" points=\"";
      for (const sim::Vec3& p : path) svg += Format("%.1f,%.1f ", at.X(p), at.Y(p));
      svg += "\"/>\n";
    }
  }
  // Must match the font-size on the svg element, since the placer is told this size.
  constexpr double kFontSize = 12;
  LabelPlacer placer(kFontSize, width, at.Height());
  // Shared by prop sets and spawn points. It holds back only repeated labels; the marks themselves
  // are drawn each time.
  std::vector<std::pair<std::string, sim::Vec3>> said;
  svg += "</g>\n<g id=\"waypoints\">\n";
  for (const Waypoint& w : Waypoints(record)) {
    svg += Format(
               "<circle class=\"waypoint\" cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"none\" "
               "stroke-width=\"2\" stroke=\"",
               at.X(w.pos), at.Y(w.pos)) +
           ActorColour(record, w.actor) + "\" data-actor=\"" + XmlEscape(w.actor) + "\"/>\n";
    double x = at.X(w.pos), y = at.Y(w.pos);
    // The clearance passed is one more than the mark's radius: 7 for this ring of 6, 10 for the
    // prop set's 9 and 8 for the spawn point's 7.
    svg += PlacedLabel(placer, {x + 8, y - 8, "start"}, x, y, 7, w.label, "waypoint-label");
  }
  svg += "</g>\n<g id=\"objects\">\n";
  for (const CampEvent& e : record.events) {
    if (e.kind == CampEventKind::ObjectPlaced) {
      svg += Format(
                 "<rect class=\"object\" x=\"%.1f\" y=\"%.1f\" width=\"8\" height=\"8\" "
                 "fill=\"#555\"><title>",
                 at.X(e.pos) - 4, at.Y(e.pos) - 4) +
             "object " + XmlEscape(e.text) + "</title></rect>\n";
    }
  }
  svg += "</g>\n<g id=\"propsets\">\n";
  int propsets = 0;
  for (const CampEvent& e : record.events) {
    if (e.kind != CampEventKind::PropsetPlaced) continue;
    double x = at.X(e.pos), y = at.Y(e.pos);
    // A diamond reaching 9 pixels each way, clockwise from the top. Its eight coordinates need two
    // calls, as Format takes four values.
    svg += Format("<polygon class=\"propset\" points=\"%.1f,%.1f %.1f,%.1f ", x, y - 9, x + 9, y) +
           Format("%.1f,%.1f %.1f,%.1f\" fill=\"#d35400\"><title>", x, y + 9, x - 9, y) +
           XmlEscape(e.text) + "</title></polygon>\n";
    // Leaving here also keeps the stacking counter still, so a repeated set leaves no gap. The
    // counter runs over the whole map: the first label prefers 18 pixels below its mark, the
    // second 32.
    if (SaidBefore(said, e.text, e.pos)) continue;
    said.emplace_back(e.text, e.pos);
    // Prop sets share a spot: their names stack to the left.
    svg += PlacedLabel(placer, {x - 12, y + 18 + 14 * propsets++, "end"}, x, y, 10, e.text,
                       "propset-label");
  }
  svg += "</g>\n<g id=\"spawn-points\">\n";
  for (const CampEvent& e : record.events) {
    if (e.kind != CampEventKind::PedSpawned) continue;
    svg += Format("<circle class=\"spawn\" cx=\"%.1f\" cy=\"%.1f\" r=\"7\" stroke=\"#000\" fill=\"",
                  at.X(e.pos), at.Y(e.pos)) +
           ActorColour(record, e.actor) + "\" data-actor=\"" + XmlEscape(e.actor) + "\"/>\n";
    std::string name = e.actor + " spawn";
    if (SaidBefore(said, name, e.pos)) continue;
    said.emplace_back(name, e.pos);
    double x = at.X(e.pos), y = at.Y(e.pos);
    svg += PlacedLabel(placer, {x + 10, y + 4, "start"}, x, y, 8, name, "spawn-label");
  }
  svg += "</g>\n";

  // Legend and a 10 m scale bar under the map: a path's colour for each character that was
  // there, as many to a row as fit.
  double y = at.Height() + 10;
  svg += "<g id=\"legend\">\n";
  for (const LegendKey& key : keys) {
    double x = key.x, top = y + kLegendRow * key.row;
    svg += Format(
               "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke-width=\"3\" "
               "stroke=\"",
               x, top + 10, x + 24, top + 10) +
           ActorColour(record, key.actor) + "\"/>\n";
    svg += Label(x + 30, top + 14, key.actor + "'s path", "legend-label");
  }
  // Moves past the extra rows and then to the row of fixed keys. Its lowest mark ends 56 pixels
  // under the map when there are no extra rows, within the 90 of kLegendHeight.
  y += kLegendRow * extraRows;
  y += 30;
  // The offsets from here on are set by hand to fit the words between them; a longer word or a new
  // key means moving those to its right.
  svg += Format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"#ccc\" stroke=\"#000\"/>",
                kMargin + 6, y + 8) +
         Label(kMargin + 18, y + 12, "spawn point", "legend-label");
  svg += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"8\" height=\"8\" fill=\"#555\"/>",
                kMargin + 122, y + 4) +
         Label(kMargin + 136, y + 12, "object", "legend-label");
  svg += Format("<polygon points=\"%.1f,%.1f %.1f,%.1f ", kMargin + 216, y, kMargin + 224, y + 8) +
         Format("%.1f,%.1f %.1f,%.1f\" fill=\"#d35400\"/>", kMargin + 216, y + 16, kMargin + 208,
                y + 8) +
         Label(kMargin + 230, y + 12, "prop set", "legend-label");
  svg += Format(
             "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"none\" stroke=\"#333\" "
             "stroke-width=\"2\"/>",
             kMargin + 316, y + 8) +
         Label(kMargin + 328, y + 12, "walk target", "legend-label");
  // Ten metres at the map's own scale, for example 200 pixels at 20 pixels per metre.
  double bar = 10 * at.Scale();
  svg += Format(
             "<line class=\"scale-bar\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
             "stroke=\"#000\" stroke-width=\"3\"/>",
             kMargin + 450, y + 8, kMargin + 450 + bar, y + 8) +
         Label(kMargin + 456 + bar, y + 12, "10 m", "legend-label");
  svg += "\n</g>\n</svg>\n";
  return svg;
}

}  // namespace campsim
