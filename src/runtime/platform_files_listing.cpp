#include "runtime/platform_files_listing.h"

namespace {

constexpr PathChar FoldAscii(PathChar c) {
  return c >= 'A' && c <= 'Z' ? static_cast<PathChar>(c + ('a' - 'A')) : c;
}

using Unit = std::make_unsigned_t<PathChar>;

// Negative, zero or positive as a sorts before, with or after b, unit by unit and unsigned (a
// UTF-8 byte above 0x7F sorts after every ASCII one).
int CompareUnits(const PathChar* a, const PathChar* b, bool foldCase) {
  const auto unit = [foldCase](PathChar c) {
    return static_cast<Unit>(foldCase ? FoldAscii(c) : c);
  };
  size_t i = 0;
  while (a[i] != 0 && unit(a[i]) == unit(b[i])) ++i;
  return unit(a[i]) < unit(b[i]) ? -1 : unit(a[i]) > unit(b[i]) ? 1 : 0;
}

// Names that differ only in the case of their letters (two files on Linux) are ordered by their
// codes, so no two names compare equal.
int CompareNames(const PathChar* a, const PathChar* b) {
  const int folded = CompareUnits(a, b, true);
  return folded != 0 ? folded : CompareUnits(a, b, false);
}

size_t Length(const PathChar* text) {
  size_t size = 0;
  while (text[size] != 0) ++size;
  return size;
}

}  // namespace

bool HasNameSuffix(const PathChar* name, const PathChar* suffix) {
  const size_t nameSize = Length(name);
  const size_t suffixSize = Length(suffix);
  if (nameSize <= suffixSize) return false;
  const PathChar* end = name + nameSize - suffixSize;
  for (size_t i = 0; i < suffixSize; ++i)
    if (FoldAscii(end[i]) != FoldAscii(suffix[i])) return false;
  return true;
}

void StartFolderListing(FolderListing& out) {
  out.status = FolderListStatus::kListed;
  out.error = 0;
  out.count = 0;
  out.notListed = 0;
}

void AddFolderEntry(FolderListing& out, const PathChar* name, uint64_t fileSize,
                    uint64_t writeTime) {
  const size_t size = Length(name);
  if (size > kMaxFolderEntryNameChars) {
    ++out.notListed;
    return;
  }
  // Insertion keeps the entries in order; the first kMaxFolderEntries by name are kept, so the
  // files taken do not depend on the order the system lists them in.
  size_t at = out.count;
  while (at > 0 && CompareNames(name, out.entries[at - 1].name) < 0) --at;
  if (at == kMaxFolderEntries) {
    ++out.notListed;
    return;
  }
  if (out.count == kMaxFolderEntries) {
    --out.count;
    ++out.notListed;
  }
  for (size_t i = out.count; i > at; --i) out.entries[i] = out.entries[i - 1];
  for (size_t i = 0; i <= size; ++i) out.entries[at].name[i] = name[i];
  out.entries[at].size = fileSize;
  out.entries[at].writeTime = writeTime;
  ++out.count;
}
