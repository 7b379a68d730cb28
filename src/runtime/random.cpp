#include "runtime/random.h"

#include <random>

#include "runtime/platform.h"

int32_t RandomIntFromSeed(uint32_t seed, int32_t lo, int32_t hi) {
  std::mt19937 next(seed);
  uint32_t low = static_cast<uint32_t>(lo);
  uint32_t span = static_cast<uint32_t>(hi) - low;
  if (span == 0xFFFFFFFFu) return static_cast<int32_t>(low + static_cast<uint32_t>(next()));

  // Multiply-and-shift with a rejection threshold: exactly uniform, and for the small ranges
  // in use a second draw almost never happens.
  uint32_t n = span + 1;
  uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(next())) * n;
  uint32_t l = static_cast<uint32_t>(m);
  if (l < n) {
    uint32_t threshold = (0u - n) % n;
    while (l < threshold) {
      m = static_cast<uint64_t>(static_cast<uint32_t>(next())) * n;
      l = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(low + static_cast<uint32_t>(m >> 32));
}

int32_t RandomInt(int32_t lo, int32_t hi) { return RandomIntFromSeed(OsRandom32(), lo, hi); }
