/*
 * Makes a message-ready copy of a text from a scene file: ShownText limits and quotes it, and
 * AppendPrintable walks the kept part letter by letter, copying or escaping into the fixed buffer.
 */
#include "scene_file/shown_text.h"

#include <cstdio>
#include <cstring>

#include "text/utf8.h"

namespace {
constexpr size_t kShownBytes = 48;
}  // namespace

void AppendPrintable(char* out, size_t capacity, std::string_view text) {
  size_t used = std::strlen(out);
  const auto put = [&](const char* bytes, size_t size) {
    for (size_t i = 0; i < size && used + 1 < capacity; ++i) out[used++] = bytes[i];
  };
  for (size_t i = 0; i < text.size();) {
    const Utf8Char c = ReadUtf8Char(text.data() + i, text.size() - i);
    // A double quote becomes \x22, so the text cannot seem to end early; moving on by one byte
    // lets reading resume right after a damaged one.
    if (c.size == 0 || IsControlCharacter(c.codePoint) || c.codePoint == '"') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
      put(escaped, 4);
      ++i;
    } else {
      put(text.data() + i, c.size);
      i += c.size;
    }
  }
  out[used] = '\0';
}

ShownTextBuffer ShownText(std::string_view text) {
  ShownTextBuffer shown{};
  // With a two-byte letter at bytes 47 and 48, keep drops from 48 to 47 and the letter is left out
  // whole.
  const bool cut = text.size() > kShownBytes;
  // Cut on a whole character, so the cut does not read as damaged text.
  size_t keep = cut ? kShownBytes : text.size();
  while (cut && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  std::strcpy(shown.text, "\"");
  AppendPrintable(shown.text, sizeof shown.text, text.substr(0, keep));
  const size_t used = std::strlen(shown.text);
  std::snprintf(shown.text + used, sizeof shown.text - used, "%s", cut ? "\"..." : "\"");
  return shown;
}
