#include "scene_file/bare_letters.h"

namespace {

bool IsNonAscii(char c) { return static_cast<unsigned char>(c) > 0x7F; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWith(const char* bytes, size_t size, size_t at, const char* text) {
  for (size_t i = 0; text[i] != '\0'; ++i)
    if (at + i >= size || bytes[at + i] != text[i]) return false;
  return true;
}

// The end of a quoted text that starts at `at` (on its opening quote), or the offset of a
// letter outside ASCII that toml++ would test for whitespace in it.
size_t SkipQuoted(const char* bytes, size_t size, size_t at, bool* bare) {
  const char quote = bytes[at];
  const bool multiLine =
      quote == '"' ? StartsWith(bytes, size, at, "\"\"\"") : StartsWith(bytes, size, at, "'''");
  size_t i = at + (multiLine ? 3 : 1);
  while (i < size) {
    const char c = bytes[i];
    if (!multiLine && c == '\n') return i;  // toml++ says what is wrong
    if (c == quote &&
        (!multiLine || StartsWith(bytes, size, i, multiLine && quote == '"' ? "\"\"\"" : "'''"))) {
      i += multiLine ? 3 : 1;
      // A multi-line text may end in up to two more quotes of its own.
      for (int extra = 0; multiLine && extra < 2 && i < size && bytes[i] == quote; ++extra) ++i;
      return i;
    }
    if (quote == '"' && c == '\\') {
      ++i;
      if (i < size && IsNonAscii(bytes[i])) {
        *bare = true;
        return i;
      }
      if (multiLine && i < size && IsBlank(bytes[i])) {
        // A line-ending backslash: toml++ skips the whitespace that follows, testing each letter.
        while (i < size && IsBlank(bytes[i])) ++i;
        if (i < size && IsNonAscii(bytes[i])) {
          *bare = true;
          return i;
        }
        continue;
      }
    }
    ++i;
  }
  return i;
}

}  // namespace

size_t FindBareNonAscii(const char* bytes, size_t size) {
  size_t i = 0;
  while (i < size) {
    const char c = bytes[i];
    if (c == '#') {
      while (i < size && bytes[i] != '\n') ++i;
    } else if (c == '"' || c == '\'') {
      bool bare = false;
      i = SkipQuoted(bytes, size, i, &bare);
      if (bare) return i;
    } else if (IsNonAscii(c)) {
      return i;
    } else {
      ++i;
    }
  }
  return size;
}
