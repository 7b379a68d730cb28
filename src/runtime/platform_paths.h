#pragma once

// Paths beside the plugin's own file: the same folder and name with another extension, so a
// player who renames CampScene.asi to Camp.asi gets Camp.ini and Camp.log. Written once for
// both platforms' characters.

#include <cstddef>

// The part of the path after its last separator. Both / and \ separate: Windows takes either.
template <typename Char>
const Char* PathFileName(const Char* path) {
  const Char* name = path;
  for (const Char* c = path; *c != 0; ++c)
    if (*c == '/' || *c == '\\') name = c + 1;
  return name;
}

// Writes path with the extension of its file name (from its last dot on; a dot in a folder's
// name is no extension) replaced by extension, which starts with its dot; a name without one
// gets it added. False, and out empty, when the result does not fit capacity.
template <typename Char>
bool SiblingPath(const Char* path, const Char* extension, Char* out, size_t capacity) {
  const Char* name = PathFileName(path);
  const Char* stem = nullptr;
  const Char* end = name;
  for (; *end != 0; ++end)
    if (*end == '.') stem = end;
  if (stem == nullptr) stem = end;
  size_t extensionSize = 0;
  while (extension[extensionSize] != 0) ++extensionSize;
  const size_t stemSize = static_cast<size_t>(stem - path);
  if (stemSize + extensionSize + 1 > capacity) {
    if (capacity > 0) out[0] = 0;
    return false;
  }
  for (size_t i = 0; i < stemSize; ++i) out[i] = path[i];
  for (size_t i = 0; i < extensionSize; ++i) out[stemSize + i] = extension[i];
  out[stemSize + extensionSize] = 0;
  return true;
}
