#include "text/nearest_name.h"

#include <cstdint>

namespace {

size_t Smaller(size_t a, size_t b) { return a < b ? a : b; }

bool SameLetter(char a, char b) { return LowerAsciiByte(a) == LowerAsciiByte(b); }

}  // namespace

size_t NameEditDistance(const char* a, size_t aSize, const char* b, size_t bSize, size_t limit) {
  aSize = Smaller(aSize, kMaxComparedNameBytes);
  bSize = Smaller(bSize, kMaxComparedNameBytes);
  const size_t gap = aSize > bSize ? aSize - bSize : bSize - aSize;
  if (gap > limit) return limit + 1;
  // Three rows of the edit table (the one before last is what a swap of neighbours looks back
  // to); no entry exceeds twice kMaxComparedNameBytes.
  uint8_t rows[3][kMaxComparedNameBytes + 1];
  uint8_t* older = rows[0];
  uint8_t* previous = rows[1];
  uint8_t* current = rows[2];
  for (size_t j = 0; j <= bSize; ++j) previous[j] = static_cast<uint8_t>(j);
  for (size_t i = 1; i <= aSize; ++i) {
    current[0] = static_cast<uint8_t>(i);
    size_t rowLeast = i;
    for (size_t j = 1; j <= bSize; ++j) {
      size_t edits = previous[j - 1] + (SameLetter(a[i - 1], b[j - 1]) ? 0 : 1);
      edits = Smaller(edits, previous[j] + 1u);
      edits = Smaller(edits, current[j - 1] + 1u);
      if (i > 1 && j > 1 && SameLetter(a[i - 1], b[j - 2]) && SameLetter(a[i - 2], b[j - 1]))
        edits = Smaller(edits, older[j - 2] + 1u);
      current[j] = static_cast<uint8_t>(edits);
      rowLeast = Smaller(rowLeast, edits);
    }
    // Every way through the table passes this row, and no later step makes it cheaper.
    if (rowLeast > limit) return limit + 1;
    uint8_t* spare = older;
    older = previous;
    previous = current;
    current = spare;
  }
  return Smaller(previous[bSize], limit + 1);
}

NearestName FindNearestName(const NameList& list, const char* text, size_t size) {
  NearestName nearest{nullptr, 0};
  // No two names of the compared length are further apart than this.
  size_t limit = 2 * kMaxComparedNameBytes;
  for (size_t i = 0; i < list.count; ++i) {
    const char* name = list.names[i];
    const size_t edits = NameEditDistance(text, size, name, NameLength(name), limit);
    if (edits > limit) continue;
    nearest = {name, edits};
    if (edits == 0) break;
    limit = edits - 1;
  }
  return nearest;
}
