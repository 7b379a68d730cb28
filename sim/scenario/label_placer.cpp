#include "sim/scenario/label_placer.h"

namespace campsim {
namespace {

// Generous for a sans-serif face, so that a box that is clear is clear on any renderer: a
// letter at most 0.65 of the font size wide, capitals and descenders within 0.85 above and
// 0.3 below the baseline.
constexpr double kLetterWidth = 0.65;
constexpr double kAbove = 0.85;
constexpr double kBelow = 0.3;
constexpr double kLineStep = 1.3;  // from one stacked label's baseline to the next
constexpr int kRings = 8;          // stacked spots tried on each side before going on down

size_t CodePoints(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

LabelPlacer::Box LabelPlacer::BoxOf(const LabelSpot& spot, const std::string& text) const {
  double width = kLetterWidth * fontSize_ * static_cast<double>(CodePoints(text));
  double left = std::string(spot.anchor) == "end" ? spot.x - width : spot.x;
  return Box{left, spot.y - kAbove * fontSize_, left + width, spot.y + kBelow * fontSize_};
}

bool LabelPlacer::Clear(const Box& box) const {
  for (const Box& other : placed_) {
    bool apart = box.right <= other.left || other.right <= box.left || box.bottom <= other.top ||
                 other.bottom <= box.top;
    if (!apart) return false;
  }
  return true;
}

bool LabelPlacer::Inside(const Box& box) const {
  return box.left >= area_.left && box.top >= area_.top && box.right <= area_.right &&
         box.bottom <= area_.bottom;
}

bool LabelPlacer::Fits(const LabelSpot& spot, const std::string& text) const {
  Box box = BoxOf(spot, text);
  return Inside(box) && Clear(box);
}

void LabelPlacer::Take(const LabelSpot& spot, const std::string& text) {
  placed_.push_back(BoxOf(spot, text));
}

LabelSpot LabelPlacer::Stack(const LabelSpot& first, double step, const std::string& text) {
  LabelSpot spot = first;
  if (BoxOf(spot, text).right > width_) spot = LabelSpot{first.x - 6, first.y, "end"};
  while (!Clear(BoxOf(spot, text))) spot.y += step;
  Take(spot, text);
  return spot;
}

LabelSpot LabelPlacer::Place(const LabelSpot& preferred, double markX, double markY,
                             double clearance, const std::string& text) {
  double gap = clearance + 3;
  double middle = markY + 0.35 * fontSize_;  // a baseline that centres the text on the mark
  std::vector<LabelSpot> spots = {preferred,
                                  {markX + gap, middle, "start"},
                                  {markX - gap, middle, "end"},
                                  {markX + gap, markY - gap, "start"},
                                  {markX + gap, markY + gap + kAbove * fontSize_, "start"},
                                  {markX - gap, markY - gap, "end"},
                                  {markX - gap, markY + gap + kAbove * fontSize_, "end"}};
  for (int ring = 1; ring <= kRings; ++ring) {
    double step = ring * kLineStep * fontSize_;
    for (double dy : {step, -step}) {
      spots.push_back({markX + gap, middle + dy, "start"});
      spots.push_back({markX - gap, middle + dy, "end"});
    }
  }
  for (const LabelSpot& spot : spots) {
    if (Fits(spot, text)) {
      Take(spot, text);
      return spot;
    }
  }
  // Crowded beyond the ring, or at the picture's edge: on down the right until clear, which
  // comes at the latest below every label placed so far.
  LabelSpot spot{markX + gap, middle, "start"};
  while (!Clear(BoxOf(spot, text))) spot.y += kLineStep * fontSize_;
  Take(spot, text);
  return spot;
}

}  // namespace campsim
