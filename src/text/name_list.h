#pragma once

// A list of names the game is known to have (its controls, models, scenarios, prop sets), as
// the build makes it from the lists in data/game-names: sorted ignoring case, so a name is found
// by a binary search without touching the heap. The game hashes a name's lower-cased bytes, so
// case never tells two names apart.

#include <cstddef>

struct NameList {
  const char* const* names;
  size_t count;
};

constexpr char LowerAsciiByte(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Below zero, zero or above zero as text (size bytes) sorts before, with or after name, byte
// by byte with ASCII letters lower-cased; a shorter text sorts before any text it begins.
constexpr int CompareNameIgnoringCase(const char* text, size_t size, const char* name) {
  for (size_t i = 0; i < size; ++i) {
    if (name[i] == '\0') return 1;
    const auto a = static_cast<unsigned char>(LowerAsciiByte(text[i]));
    const auto b = static_cast<unsigned char>(LowerAsciiByte(name[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  return name[size] == '\0' ? 0 : -1;
}

constexpr size_t NameLength(const char* name) {
  size_t size = 0;
  while (name[size] != '\0') ++size;
  return size;
}

// Each name strictly after the one before it: sorted, and no two equal but for case. The
// generated lists assert it at compile time, which is what lets a lookup be a binary search.
constexpr bool IsSortedIgnoringCase(const char* const* names, size_t count) {
  for (size_t i = 1; i < count; ++i) {
    if (CompareNameIgnoringCase(names[i - 1], NameLength(names[i - 1]), names[i]) >= 0)
      return false;
  }
  return true;
}

// The list's own spelling of text, in any case, or nullptr when the list lacks it.
constexpr const char* FindName(const NameList& list, const char* text, size_t size) {
  size_t low = 0, high = list.count;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const int order = CompareNameIgnoringCase(text, size, list.names[middle]);
    if (order == 0) return list.names[middle];
    if (order < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return nullptr;
}
