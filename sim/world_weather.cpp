// The weather: the type it is, the type it turns into and how far the turn has gone, written
// through the three pointers of GetCurrentWeatherState.

#include <cstring>

#include "sim/world.h"

namespace sim {
namespace {

// A whole word, the value in the low half and garbage above it.
void WriteWord(uint8_t* slot, uint32_t value) {
  const uint64_t word = uint64_t{kGarbageUpper} << 32 | value;
  std::memcpy(slot, &word, sizeof word);
}

}  // namespace

void World::RegisterWeatherNatives() {
  On("GetCurrentWeatherState", [this](NativeCall& c) {
    uint8_t* slots[3] = {c.Pointer<uint8_t>(0), c.Pointer<uint8_t>(1), c.Pointer<uint8_t>(2)};
    for (uint8_t* slot : slots) {
      if (slot == nullptr) {
        Fail("GetCurrentWeatherState with a null pointer");
        return;
      }
    }
    uint32_t shareBits;
    std::memcpy(&shareBits, &weather_.nextTypeShare, sizeof shareBits);
    WriteWord(slots[0], weather_.type);
    WriteWord(slots[1], weather_.nextType);
    WriteWord(slots[2], shareBits);
  });
}

}  // namespace sim
