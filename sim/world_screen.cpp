// Text drawn on screen: each text with the scale and colour set before it, so a test reads what
// a player would see in which frame.

#include "sim/world.h"

namespace sim {

void World::RegisterScreenNatives() {
  On("SetDebugTextScale", [this](NativeCall& c) {
    textScaleX_ = c.F(0);
    textScaleY_ = c.F(1);
  });
  On("SetDebugTextColor", [this](NativeCall& c) {
    for (size_t i = 0; i < textColour_.size(); ++i) textColour_[i] = c.I32(i);
  });
  On("DrawDebugText", [this](NativeCall& c) {
    DrawnText drawn;
    if (!ResolveTextOrFail("DrawDebugText", c.Word(0), &drawn.text)) return;
    drawn.frame = frame_;
    drawn.x = c.F(1);
    drawn.y = c.F(2);
    drawn.scaleX = textScaleX_;
    drawn.scaleY = textScaleY_;
    drawn.colour = textColour_;
    drawnTexts_.push_back(drawn);
  });
}

}  // namespace sim
