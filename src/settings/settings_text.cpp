/*
 * Tells a settings file's encoding from its first bytes and hands its text on as UTF-8. Input with
 * a UTF-16 mark is rewritten into one static buffer shared by all calls; other input comes back as
 * a span into the caller's bytes, which must outlive it. Whether UTF-8 input is well formed is not
 * checked here.
 */
#include "settings/settings_text.h"

#include "text/utf8.h"

namespace {

// Each UTF-16 unit becomes at most three bytes: a pair of units (four bytes of input) becomes
// four, any other unit (two bytes) at most three.
char gConvertedText[kMaxSettingsFileBytes / 2 * 3];

bool StartsWith(const uint8_t* bytes, size_t size, const uint8_t* mark, size_t markSize) {
  // Keeps an empty or very short file from being read past its end.
  if (size < markSize) return false;
  for (size_t i = 0; i < markSize; ++i)
    if (bytes[i] != mark[i]) return false;
  return true;
}

TextSpan ConvertUtf16(const uint8_t* bytes, size_t size, bool bigEndian) {
  // 65536 bytes are 32768 units, so at most 98304 bytes are written, exactly the buffer's size.
  if (size > kMaxSettingsFileBytes) size = kMaxSettingsFileBytes;
  const auto unitAt = [&](size_t i) -> uint32_t {
    const uint32_t first = bytes[i], second = bytes[i + 1];
    return bigEndian ? (first << 8) | second : (second << 8) | first;
  };
  char* out = gConvertedText;
  size_t written = 0;
  for (size_t i = 0; i + 1 < size; i += 2) {
    uint32_t codePoint = unitAt(i);
    const bool high = codePoint >= 0xD800 && codePoint <= 0xDBFF;
    // The partner fills bytes i + 2 and i + 3, so both must exist.
    if (high && i + 3 < size) {
      const uint32_t next = unitAt(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (next - 0xDC00);
        // Without this the low half would be converted again by itself.
        i += 2;
      }
    }
    written += WriteUtf8Char(codePoint, out + written);
  }
  return {out, written};
}

}  // namespace

SettingsText DecodeSettingsText(const uint8_t* bytes, size_t size) {
  static constexpr uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
  static constexpr uint8_t kLittleEndianMark[] = {0xFF, 0xFE};
  static constexpr uint8_t kBigEndianMark[] = {0xFE, 0xFF};
  if (StartsWith(bytes, size, kUtf8Mark, sizeof kUtf8Mark))
    return {{reinterpret_cast<const char*>(bytes) + 3, size - 3}, SettingsEncoding::kUtf8WithBom};
  if (StartsWith(bytes, size, kLittleEndianMark, sizeof kLittleEndianMark))
    return {ConvertUtf16(bytes + 2, size - 2, false), SettingsEncoding::kUtf16LittleEndian};
  if (StartsWith(bytes, size, kBigEndianMark, sizeof kBigEndianMark))
    return {ConvertUtf16(bytes + 2, size - 2, true), SettingsEncoding::kUtf16BigEndian};
  return {{reinterpret_cast<const char*>(bytes), size}, SettingsEncoding::kUtf8};
}

const char* SettingsEncodingName(SettingsEncoding encoding) {
  switch (encoding) {
    case SettingsEncoding::kUtf8:
      return "UTF-8";
    case SettingsEncoding::kUtf8WithBom:
      return "UTF-8 with byte-order mark";
    case SettingsEncoding::kUtf16LittleEndian:
      return "UTF-16 little-endian";
    case SettingsEncoding::kUtf16BigEndian:
      return "UTF-16 big-endian";
  }
  // Reached only by a value outside the enum.
  return "?";
}
