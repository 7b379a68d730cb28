#pragma once

// UTF-8 as the settings file, a scene file and the log hold it: well-formed sequences only
// (Unicode's table of well-formed byte sequences), so a label the game receives and a line a player
// reads are text.

#include <cstddef>
#include <cstdint>

struct Utf8Char {
  uint32_t codePoint;
  size_t size;  // bytes of the sequence, 1 to 4; 0 when the bytes are not a well-formed sequence
};

// Reads the sequence at text, which has `available` bytes. A stray continuation byte, an
// overlong form, a surrogate, a value above U+10FFFF and a sequence cut short all give size 0.
constexpr Utf8Char ReadUtf8Char(const char* text, size_t available) {
  if (available == 0) return {0, 0};
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t size = 0;
  uint32_t value = 0;
  // The second byte's range depends on the lead byte: it is what rules out overlong forms,
  // surrogates and values above U+10FFFF.
  uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  if (available < size) return {0, 0};
  if (byte(1) < low || byte(1) > high) return {0, 0};
  for (size_t i = 1; i < size; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return {0, 0};
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  return {value, size};
}

// C0 and C1 controls and DEL: nothing a player means to show or read.
constexpr bool IsControlCharacter(uint32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Writes codePoint as UTF-8 into out (room for 4 bytes) and returns the bytes written. A lone
// surrogate is written in the same three-byte pattern as any other value of its size, which
// ReadUtf8Char refuses: the damage stays visible to whoever checks the text.
constexpr size_t WriteUtf8Char(uint32_t codePoint, char* out) {
  const auto put = [&](size_t i, uint32_t bits) { out[i] = static_cast<char>(bits); };
  if (codePoint < 0x80) {
    put(0, codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    put(0, 0xC0 | (codePoint >> 6));
    put(1, 0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    put(0, 0xE0 | (codePoint >> 12));
    put(1, 0x80 | ((codePoint >> 6) & 0x3F));
    put(2, 0x80 | (codePoint & 0x3F));
    return 3;
  }
  put(0, 0xF0 | (codePoint >> 18));
  put(1, 0x80 | ((codePoint >> 12) & 0x3F));
  put(2, 0x80 | ((codePoint >> 6) & 0x3F));
  put(3, 0x80 | (codePoint & 0x3F));
  return 4;
}
