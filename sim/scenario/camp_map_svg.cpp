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

constexpr double kMapPixels = 1000;   // the longer side of the map area of a lone scene
constexpr double kPanelPixels = 560;  // of each scene's, when several share the picture
constexpr size_t kPanelsPerRow = 2;
constexpr double kPanelGap = 12;
constexpr double kTitleRoom = 26;       // a panel's title above its map
constexpr double kPanelScaleRoom = 26;  // a panel's own scale bar below its map
constexpr double kLabelRoom = 140;      // names right of the easternmost points
constexpr double kMargin = 40;
constexpr double kLegendHeight = 90;  // with one row of paths
constexpr double kLegendRow = 22;
constexpr double kLegendCharPixels = 7.0;  // a generous width of one letter at font size 12

struct Bounds {
  double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX, maxY = -DBL_MAX;
  void Add(const sim::Vec3& p) {
    minX = std::min(minX, double{p.x});
    maxX = std::max(maxX, double{p.x});
    minY = std::min(minY, double{p.y});
    maxY = std::max(maxY, double{p.y});
  }
  bool Empty() const { return minX > maxX; }
  // How far p lies outside, in metres: 0 within.
  double Distance(const sim::Vec3& p) const {
    double dx = std::max({minX - p.x, 0.0, p.x - maxX});
    double dy = std::max({minY - p.y, 0.0, p.y - maxY});
    return std::hypot(dx, dy);
  }
};

// One scene's part of the map: its own frame and scale, north up. A lone scene's panel is the
// whole map, with neither frame nor title.
class Panel {
 public:
  Panel(std::string scene, const Bounds& b) : scene_(std::move(scene)), b_(b) {}
  void Fit(double mapPixels, bool framed) {
    double span = std::max({b_.maxX - b_.minX, b_.maxY - b_.minY, 1.0});
    scale_ = mapPixels / span;
    framed_ = framed;
  }
  void MoveTo(double left, double top) {
    left_ = left;
    top_ = top;
  }
  double X(const sim::Vec3& p) const { return left_ + kMargin + (p.x - b_.minX) * scale_; }
  double Y(const sim::Vec3& p) const { return top_ + Title() + kMargin + (b_.maxY - p.y) * scale_; }
  // The frame's size; a lone scene's leaves the label room to the picture.
  double Width() const {
    double map = 2 * kMargin + (b_.maxX - b_.minX) * scale_;
    return framed_ ? std::max(map + kLabelRoom, 320.0) : map;
  }
  double Height() const {
    return Title() + 2 * kMargin + (b_.maxY - b_.minY) * scale_ + (framed_ ? kPanelScaleRoom : 0);
  }
  double MapBottom() const { return Height() - (framed_ ? kPanelScaleRoom : 0); }
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Scale() const { return scale_; }
  bool Framed() const { return framed_; }
  const std::string& Scene() const { return scene_; }
  Bounds& Area() { return b_; }
  const Bounds& Area() const { return b_; }

 private:
  double Title() const { return framed_ ? kTitleRoom : 0; }
  std::string scene_;
  Bounds b_;
  double scale_ = 1, left_ = 0, top_ = 0;
  bool framed_ = false;
};

// The format may hold up to four conversions, all for doubles such as %.1f; values it doesn't use
// are ignored. The result is cut at 255 characters, so callers append names and other free text
// outside it.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// Targets closer than this are drawn as one, so shared points get one label.
constexpr double kSamePointMetres = 2.0;

// Height is ignored, as the map is flat. The limit itself is excluded: points 1.9 m apart are one,
// points 2 m apart are two.
bool Near(const sim::Vec3& a, const sim::Vec3& b) {
  return std::hypot(double{a.x} - b.x, double{a.y} - b.y) < kSamePointMetres;
}

// The scene an actor belongs to: a character's, or the scene itself (its objects, its prop
// sets); empty for anyone else.
std::string SceneOf(const CampRecord& record, const Actor& actor) {
  for (const CastCharacter& c : record.cast.characters) {
    if (c.name == actor || c.scene == actor) return c.scene;
  }
  return "";
}

// The name a scene file gives the place nearest `at`, among `places` of `scene`; empty if none
// lies within kSamePointMetres.
std::string PlaceName(const std::vector<CastPlace>& places, const std::string& scene,
                      const sim::Vec3& at) {
  const CastPlace* nearest = nullptr;
  double best = kSamePointMetres;
  for (const CastPlace& p : places) {
    double d = std::hypot(double{p.place.x} - at.x, double{p.place.y} - at.y);
    if (p.scene == scene && !p.name.empty() && d < best) {
      best = d;
      nearest = &p;
    }
  }
  return nearest == nullptr ? "" : nearest->name;
}

// The panels of the map: one for each scene with something drawn, in the cast's order; marks of
// no scene join the panel they lie nearest. A record that names no scenes has one panel.
class Panels {
 public:
  explicit Panels(const CampRecord& record) : record_(record) {
    for (const CastCharacter& c : record.cast.characters) Find(c.scene);
    ForEachMark([this](const std::string& scene, const sim::Vec3& p) {
      if (!scene.empty()) panels_[Find(scene)].Area().Add(p);
    });
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(),
                                 [](Panel& panel) { return panel.Area().Empty(); }),
                  panels_.end());
    if (panels_.empty()) panels_.emplace_back("", Bounds{});
    ForEachMark([this](const std::string& scene, const sim::Vec3& p) {
      if (scene.empty()) panels_[Nearest(p)].Area().Add(p);
    });
    if (panels_[0].Area().Empty()) panels_[0].Area().Add(sim::Vec3{});
    bool several = panels_.size() > 1;
    for (Panel& panel : panels_) panel.Fit(several ? kPanelPixels : kMapPixels, several);
    // Rows of panels, left to right.
    double top = 0;
    for (size_t row = 0; row * kPanelsPerRow < panels_.size(); ++row) {
      double left = 0, tallest = 0;
      for (size_t i = row * kPanelsPerRow; i < std::min(panels_.size(), (row + 1) * kPanelsPerRow);
           ++i) {
        panels_[i].MoveTo(left, top);
        left += panels_[i].Width() + (several ? kPanelGap : 0);
        width_ = std::max(width_, left);
        tallest = std::max(tallest, panels_[i].Height());
      }
      top += tallest + (several ? kPanelGap : 0);
    }
    height_ = top - (several ? kPanelGap : 0);
    if (!several) width_ = panels_[0].Width() + kLabelRoom;
    width_ = std::max(width_, 640.0);
  }

  // The panel a mark of `actor` at p is drawn in.
  const Panel& Of(const Actor& actor, const sim::Vec3& p) const {
    std::string scene = SceneOf(record_, actor);
    for (const Panel& panel : panels_) {
      if (!scene.empty() && panel.Scene() == scene) return panel;
    }
    return panels_[Nearest(p)];
  }
  const std::vector<Panel>& All() const { return panels_; }
  double Width() const { return width_; }
  double Height() const { return height_; }

 private:
  size_t Find(const std::string& scene) {
    for (size_t i = 0; i < panels_.size(); ++i) {
      if (panels_[i].Scene() == scene) return i;
    }
    panels_.emplace_back(scene, Bounds{});
    return panels_.size() - 1;
  }
  size_t Nearest(const sim::Vec3& p) const {
    size_t nearest = 0;
    for (size_t i = 1; i < panels_.size(); ++i) {
      if (panels_[i].Area().Distance(p) < panels_[nearest].Area().Distance(p)) nearest = i;
    }
    return nearest;
  }
  template <typename Visit>
  void ForEachMark(Visit visit) const {
    for (const CampEvent& e : record_.events) {
      bool placed = e.kind == CampEventKind::PedSpawned || e.kind == CampEventKind::ObjectPlaced ||
                    e.kind == CampEventKind::PropsetPlaced || e.kind == CampEventKind::WalkTo;
      if (placed) visit(SceneOf(record_, e.actor), e.pos);
    }
    for (const auto& [actor, paths] : record_.paths) {
      for (const Path& path : paths) {
        for (const sim::Vec3& p : path) visit(SceneOf(record_, actor), p);
      }
    }
  }

  const CampRecord& record_;
  std::vector<Panel> panels_;
  double width_ = 0, height_ = 0;
};

// A walk target, with every actor that walked to it, by the scene's name for the point or else
// by its place in that actor's order.
struct Waypoint {
  // The first actor that walked here, whose colour the ring takes. Later ones only add to the
  // label.
  Actor actor;
  sim::Vec3 pos;
  std::string label;
};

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
    size_t order = static_cast<size_t>(std::count_if(
        seen.begin(), seen.end(), [&e](const auto& s) { return s.first == e.actor; }));
    std::string name = PlaceName(record.cast.points, SceneOf(record, e.actor), e.pos);
    if (name.empty()) name = e.actor + " " + std::to_string(order);
    auto shared = std::find_if(points.begin(), points.end(),
                               [&e](const Waypoint& w) { return Near(w.pos, e.pos); });
    if (shared == points.end()) {
      points.push_back({e.actor, e.pos, name});
    } else if ((", " + shared->label + ", ").find(", " + name + ", ") == std::string::npos) {
      shared->label += ", " + name;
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

// A label beside its mark, where the placer finds room within the mark's panel.
std::string PlacedLabel(LabelPlacer& placer, const Panel& panel, const LabelSpot& preferred,
                        double markX, double markY, double clearance, const std::string& text,
                        const char* cls) {
  if (panel.Framed()) {
    placer.KeepWithin(panel.Left(), panel.Top() + kTitleRoom, panel.Left() + panel.Width(),
                      panel.Top() + panel.MapBottom());
  }
  LabelSpot spot = placer.Place(preferred, markX, markY, clearance, text);
  return Label(spot.x, spot.y, text, cls, spot.anchor);
}

// A camp built again (after a save was loaded) puts the same things at the same spots: one
// label says it for all of them.
bool SaidBefore(const std::vector<std::pair<std::string, sim::Vec3>>& said, const std::string& text,
                const sim::Vec3& pos, double metres = kSamePointMetres) {
  return std::any_of(said.begin(), said.end(), [&](const auto& s) {
    return s.first == text && std::hypot(double{s.second.x} - pos.x, s.second.y - pos.y) < metres;
  });
}

// Objects of one model a few steps apart (a pair of lanterns) share a label: the map shows what
// stands there, and one name for the pair leaves room for the crowded middle of a camp.
constexpr double kOneModelLabelMetres = 5.0;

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

std::string ScaleBar(double x, double y, double scale) {
  double bar = 10 * scale;
  return Format(
             "<line class=\"scale-bar\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" "
             "stroke=\"#000\" stroke-width=\"3\"/>",
             x, y, x + bar, y) +
         Label(x + 6 + bar, y + 4, "10 m", "legend-label");
}

}  // namespace

std::string CampMapSvg(const CampRecord& record) {
  Panels panels(record);
  double width = panels.Width();
  std::vector<LegendKey> keys = LegendKeys(record, width);
  int extraRows = keys.empty() ? 0 : keys.back().row;
  double height = panels.Height() + kLegendHeight + kLegendRow * extraRows;
  const bool several = panels.All().size() > 1;

  std::string svg = Format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
      "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"12\">\n",
      width, height, width, height);
  svg +=
      several ? "<title>The scenes from above</title>\n" : "<title>The camp from above</title>\n";
  svg += Format(
      "<rect class=\"ground\" x=\"0\" y=\"0\" width=\"%.0f\" height=\"%.0f\" "
      "fill=\"#f4efe1\"/>\n",
      width, height);

  constexpr double kFontSize = 12;
  LabelPlacer placer(kFontSize, width, panels.Height());
  if (several) {
    // Each scene framed and titled, with its own 10 m: a scene far from the others keeps its
    // size instead of shrinking to a dot in a frame that holds them all.
    svg += "<g id=\"panels\">\n";
    for (const Panel& panel : panels.All()) {
      svg += Format(
                 "<rect class=\"panel\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" "
                 "fill=\"none\" stroke=\"#8a7f66\" stroke-width=\"1.5\" data-scene=\"",
                 panel.Left(), panel.Top(), panel.Width(), panel.Height()) +
             XmlEscape(panel.Scene()) + "\"/>\n";
      LabelSpot title{panel.Left() + 10, panel.Top() + 18, "start"};
      placer.Reserve(title, panel.Scene());
      svg += Label(title.x, title.y, panel.Scene(), "panel-title");
      svg += ScaleBar(panel.Left() + kMargin, panel.Top() + panel.Height() - 12, panel.Scale());
      placer.Reserve({panel.Left() + kMargin + 6 + 10 * panel.Scale(),
                      panel.Top() + panel.Height() - 8, "start"},
                     "10 m");
    }
    svg += "</g>\n";
  }

  svg += "<g id=\"paths\" fill=\"none\" stroke-width=\"2\" stroke-opacity=\"0.7\">\n";
  for (const auto& [actor, paths] : record.paths) {
    for (const Path& path : paths) {
      if (path.size() < 2) continue;
      const Panel& at = panels.Of(actor, path.front());
      svg += "<polyline class=\"path\" data-actor=\"" + XmlEscape(actor) + "\" stroke=\"" +
             ActorColour(record, actor) + "\" points=\"";
      for (const sim::Vec3& p : path) svg += Format("%.1f,%.1f ", at.X(p), at.Y(p));
      svg += "\"/>\n";
    }
  }
  std::vector<std::pair<std::string, sim::Vec3>> said;
  svg += "</g>\n<g id=\"waypoints\">\n";
  for (const Waypoint& w : Waypoints(record)) {
    const Panel& at = panels.Of(w.actor, w.pos);
    double x = at.X(w.pos), y = at.Y(w.pos);
    svg += Format(
               "<circle class=\"waypoint\" cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"none\" "
               "stroke-width=\"2\" stroke=\"",
               x, y) +
           ActorColour(record, w.actor) + "\" data-actor=\"" + XmlEscape(w.actor) + "\"/>\n";
    svg += PlacedLabel(placer, at, {x + 8, y - 8, "start"}, x, y, 7, w.label, "waypoint-label");
  }
  svg += "</g>\n<g id=\"objects\">\n";
  for (const CampEvent& e : record.events) {
    if (e.kind != CampEventKind::ObjectPlaced) continue;
    const Panel& at = panels.Of(e.actor, e.pos);
    double x = at.X(e.pos), y = at.Y(e.pos);
    std::string model = PlaceName(record.cast.objects, SceneOf(record, e.actor), e.pos);
    if (model.empty()) model = e.text;
    svg += Format(
               "<rect class=\"object\" x=\"%.1f\" y=\"%.1f\" width=\"8\" height=\"8\" "
               "fill=\"#555\"><title>",
               x - 4, y - 4) +
           "object " + XmlEscape(model) + "</title></rect>\n";
    if (SaidBefore(said, model, e.pos, kOneModelLabelMetres)) continue;
    said.emplace_back(model, e.pos);
    svg += PlacedLabel(placer, at, {x + 8, y + 12, "start"}, x, y, 6, model, "object-label");
  }
  svg += "</g>\n<g id=\"propsets\">\n";
  int propsets = 0;
  for (const CampEvent& e : record.events) {
    if (e.kind != CampEventKind::PropsetPlaced) continue;
    const Panel& at = panels.Of(e.actor, e.pos);
    double x = at.X(e.pos), y = at.Y(e.pos);
    svg += Format("<polygon class=\"propset\" points=\"%.1f,%.1f %.1f,%.1f ", x, y - 9, x + 9, y) +
           Format("%.1f,%.1f %.1f,%.1f\" fill=\"#d35400\"><title>", x, y + 9, x - 9, y) +
           XmlEscape(e.text) + "</title></polygon>\n";
    if (SaidBefore(said, e.text, e.pos)) continue;
    said.emplace_back(e.text, e.pos);
    // Prop sets share a spot: their names stack to the left.
    svg += PlacedLabel(placer, at, {x - 12, y + 18 + 14 * propsets++, "end"}, x, y, 10, e.text,
                       "propset-label");
  }
  svg += "</g>\n<g id=\"spawn-points\">\n";
  for (const CampEvent& e : record.events) {
    if (e.kind != CampEventKind::PedSpawned) continue;
    const Panel& at = panels.Of(e.actor, e.pos);
    double x = at.X(e.pos), y = at.Y(e.pos);
    svg += Format("<circle class=\"spawn\" cx=\"%.1f\" cy=\"%.1f\" r=\"7\" stroke=\"#000\" fill=\"",
                  x, y) +
           ActorColour(record, e.actor) + "\" data-actor=\"" + XmlEscape(e.actor) + "\"/>\n";
    // "spawn" tells a character's own spot from the walk targets' names beside it.
    std::string name = e.actor + " spawn";
    if (SaidBefore(said, name, e.pos)) continue;
    said.emplace_back(name, e.pos);
    svg += PlacedLabel(placer, at, {x + 10, y + 4, "start"}, x, y, 8, name, "spawn-label");
  }
  svg += "</g>\n";

  // Legend under the map: a path's colour for each character that was there, as many to a row
  // as fit; the marks; and a lone scene's 10 m scale bar (several have theirs in their panels).
  double y = panels.Height() + 10;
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
  y += kLegendRow * extraRows;
  y += 30;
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
  if (!several) svg += ScaleBar(kMargin + 450, y + 8, panels.All()[0].Scale());
  svg += "\n</g>\n</svg>\n";
  return svg;
}

}  // namespace campsim
