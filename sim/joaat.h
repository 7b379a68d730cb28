#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

// One-at-a-time hash of the lower-cased text: the game's name hash. Written here on its own
// so the stand-in never borrows the plugin's copy.
constexpr uint32_t Joaat(std::string_view text) {
  uint32_t h = 0;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    h += static_cast<uint8_t>(c);
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

static_assert(Joaat("cs_mrsadler") == 0x155E51DB, "joaat of the Sadie model name");

}  // namespace sim
