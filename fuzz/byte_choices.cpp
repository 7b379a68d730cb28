#include "byte_choices.h"

uint64_t ByteChoices::Read(size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i, ++used_) {
    uint64_t byte = used_ < size_ ? data_[used_] : 0;
    value |= byte << (8 * i);
  }
  return value;
}

// One byte: the top ceil(perMille * 256 / 1000) byte values say yes, so even a one-in-a-thousand
// chance has a value of its own (0xFF) and zero always says no.
bool ByteChoices::Chance(uint32_t perMille) {
  uint32_t fromTop = 255u - static_cast<uint32_t>(Read(1));
  return fromTop * 1000u < perMille * 256u;
}

// As few bytes as the bound needs, so the common small choices cost one byte.
uint32_t ByteChoices::Below(uint32_t bound) {
  if (bound == 0) return 0;
  size_t count = bound <= 0x100u ? 1 : bound <= 0x10000u ? 2 : 4;
  return static_cast<uint32_t>(Read(count) % bound);
}
