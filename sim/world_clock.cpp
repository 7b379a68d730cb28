// The game's clock: the hour and minute of its day, which stands unless a run lets it go at the
// game's pace, and jumps when the player sleeps or a save of another hour is loaded.

#include "sim/world.h"

namespace sim {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

}  // namespace

void World::SetClock(int hour, int minute) {
  const int minutes = (hour * 60 + minute) % kMinutesPerDay;
  clockMinuteOfDay_ = minutes < 0 ? minutes + kMinutesPerDay : minutes;
  clockMsIntoMinute_ = 0;
  ++clockJumps_;
}

void World::AdvanceClock(uint32_t elapsedMs) {
  if (!clockRuns_) return;
  clockMsIntoMinute_ += elapsedMs;
  const uint32_t minutes = clockMsIntoMinute_ / kFrameMsPerGameMinute;
  clockMsIntoMinute_ %= kFrameMsPerGameMinute;
  clockMinuteOfDay_ = static_cast<int>((clockMinuteOfDay_ + minutes) % kMinutesPerDay);
}

void World::RegisterClockNatives() {
  On("GetClockHours", [this](NativeCall& c) { c.ReturnI32(ClockHour()); });
  On("GetClockMinutes", [this](NativeCall& c) { c.ReturnI32(ClockMinute()); });
}

}  // namespace sim
