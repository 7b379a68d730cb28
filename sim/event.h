#pragma once

// One recorded host event: a native call, a scriptWait, a register or unregister, or a failure
// of the stand-in. Pointer arguments are captured by content at the time of the call, so an
// event stays readable after the plugin's memory has moved on.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {

enum class EventKind { Native, Wait, Register, Unregister, Failure };

// The 64-byte speech record as the plugin handed it over, with its fields decoded.
struct SpeechCapture {
  std::array<uint8_t, 64> raw{};
  std::string lineName;
  std::string extraName;
  bool extraNameNull = false;
  int32_t variation = 0;
  uint32_t paramsHash = 0;
  std::array<uint32_t, 4> options{};  // optionA..optionD
  std::array<uint32_t, 6> pads{};     // the upper halves of the 32-bit lanes
};

struct Event {
  EventKind kind = EventKind::Native;
  uint64_t frame = 0;
  uint64_t timeMs = 0;

  // Native
  uint64_t hash = 0;
  std::vector<uint64_t> args;
  std::array<uint64_t, 3> result{};
  // Text arguments by content, parallel to args; empty when the call has no text argument.
  // A game text token (CreateVarString) is stored as the label it stands for.
  std::vector<std::string> texts;
  std::shared_ptr<const SpeechCapture> speech;  // set for a speech record argument
  uint32_t outEntity = 0;  // what the world wrote through an Entity out-pointer

  // Wait
  uint32_t waitMs = 0;
  // Register / Unregister
  uint64_t module = 0;
  // Failure
  std::string message;
};

}  // namespace sim
