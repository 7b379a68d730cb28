#pragma once

// Whether bytes are well-formed UTF-8, written from Unicode's table rather than taken from the
// plugin, so a fuzzer's check does not share a fault with the code it checks.

#include <cstddef>

// Unicode's table of well-formed UTF-8 byte sequences (chapter 3): per range of lead bytes, the
// number of bytes that follow and the range of the first of them; the others are 80 to BF.
struct LeadBytes {
  unsigned char first, last;
  size_t following;
  unsigned char low, high;
};
inline constexpr LeadBytes kWellFormed[] = {
    {0x00, 0x7F, 0, 0, 0},       {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x80, 0xBF}, {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x90, 0xBF}, {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

inline bool IsUtf8(const unsigned char* text, size_t size) {
  for (size_t i = 0; i < size;) {
    const LeadBytes* lead = nullptr;
    for (const LeadBytes& row : kWellFormed)
      if (text[i] >= row.first && text[i] <= row.last) lead = &row;
    if (lead == nullptr || size - i <= lead->following) return false;
    for (size_t k = 1; k <= lead->following; ++k) {
      const unsigned char low = k == 1 ? lead->low : 0x80, high = k == 1 ? lead->high : 0xBF;
      if (text[i + k] < low || text[i + k] > high) return false;
    }
    i += lead->following + 1;
  }
  return true;
}
