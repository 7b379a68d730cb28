#pragma once

// The bytes of a settings file as UTF-8 text. Notepad saves "Unicode" as UTF-16 with a
// byte-order mark and UTF-8 with or without one; all of them reach the reader as UTF-8.

#include <cstddef>
#include <cstdint>

#include "settings/settings_values.h"

// No real settings file comes near this; a file beyond it is read only this far.
constexpr size_t kMaxSettingsFileBytes = 64 * 1024;

enum class SettingsEncoding : uint8_t {
  kUtf8,
  kUtf8WithBom,
  kUtf16LittleEndian,
  kUtf16BigEndian,
};

struct SettingsText {
  TextSpan utf8;
  SettingsEncoding encoding;
};

// UTF-8 is returned in place, without its byte-order mark. UTF-16 (recognised by its mark) is
// converted into a buffer of the reader's own, valid until the next call; of a longer input only
// the first kMaxSettingsFileBytes are taken. A surrogate without its partner becomes a sequence
// that is not UTF-8, so the reader reports it where it stands, and an odd last byte is dropped.
SettingsText DecodeSettingsText(const uint8_t* bytes, size_t size);

const char* SettingsEncodingName(SettingsEncoding encoding);
