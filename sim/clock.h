#pragma once

#include <cstdint>

namespace sim {

// The virtual millisecond clock that GetTickCount64 reads. It moves only between frames, by a
// fixed step, so every reading inside one frame is the same.
class Clock {
 public:
  Clock(uint64_t startMs, uint32_t frameStepMs) : nowMs_(startMs), stepMs_(frameStepMs) {}

  uint64_t NowMs() const { return nowMs_; }
  uint32_t FrameStepMs() const { return stepMs_; }
  void Advance() { nowMs_ += stepMs_; }
  // The system clock leaps ahead (a machine waking from sleep): readings only ever grow.
  void Jump(uint64_t ms) { nowMs_ += ms; }

 private:
  uint64_t nowMs_;
  uint32_t stepMs_;
};

}  // namespace sim
