#pragma once

// Labels that never print over each other. Each label names a mark (a circle, a diamond) and
// asks for a spot beside it; it gets the first spot, of the one it prefers and then a ring of
// others around the mark, whose box is clear of every label placed before and inside the
// picture (or the part of it the marks are drawn in, a panel of the map). When none is, it goes on
// down the right of the mark until it is clear.

#include <string>
#include <vector>

namespace campsim {

// Where a label's baseline starts, and how the text hangs from there ("start", "end").
struct LabelSpot {
  double x = 0, y = 0;
  const char* anchor = "start";
};

class LabelPlacer {
  struct Box {
    double left, top, right, bottom;
  };

 public:
  LabelPlacer(double fontSize, double width, double height)
      : fontSize_(fontSize), width_(width), area_{0, 0, width, height} {}

  // The labels placed from now on stay within this part of the picture where they can.
  void KeepWithin(double left, double top, double right, double bottom) {
    area_ = Box{left, top, right, bottom};
  }
  // A text put there by other means (a title), which later labels keep clear of.
  void Reserve(const LabelSpot& spot, const std::string& text) { Take(spot, text); }

  // A label for the mark at (markX, markY) whose drawing reaches `clearance` from its centre.
  LabelSpot Place(const LabelSpot& preferred, double markX, double markY, double clearance,
                  const std::string& text);
  // A label that goes down by `step` from `first` until it is clear, hanging to the left of
  // first.x instead when to its right it would leave the picture.
  LabelSpot Stack(const LabelSpot& first, double step, const std::string& text);

 private:
  Box BoxOf(const LabelSpot& spot, const std::string& text) const;
  bool Clear(const Box& box) const;
  bool Inside(const Box& box) const;
  bool Fits(const LabelSpot& spot, const std::string& text) const;
  void Take(const LabelSpot& spot, const std::string& text);

  double fontSize_, width_;
  Box area_;
  std::vector<Box> placed_;
};

}  // namespace campsim
