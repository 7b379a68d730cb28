#include "scene_file/parser_text.h"

#include <cstdio>
#include <cstring>

#include "scene/scene_definition.h"

namespace {

// A continuation letter takes at least four bytes of the file (a backslash, a line break and a
// letter of two bytes or more), and its escape at most twice what it replaces.
constexpr size_t kMaxRewrites = kMaxSceneFileBytes / 4 + 1;

struct Rewrite {
  uint32_t line;
  uint32_t column;
  uint32_t extraColumns;  // the escape's width less the letter's one column
};

struct ParserCopy {
  char bytes[2 * kMaxSceneFileBytes + 16];  // and room for snprintf's terminator
  size_t used;
  const char* source;
  size_t copiedTo;  // how much of the source is in the copy
  Rewrite rewrites[kMaxRewrites];
  size_t rewriteCount;
};

ParserCopy gCopy;

void WriteEscape(void* context, const ContinuationLetter& letter) {
  ParserCopy& copy = *static_cast<ParserCopy*>(context);
  const size_t before = letter.offset - copy.copiedTo;
  std::memcpy(copy.bytes + copy.used, copy.source + copy.copiedTo, before);
  copy.used += before;
  const int written = std::snprintf(copy.bytes + copy.used, sizeof copy.bytes - copy.used,
                                    letter.codePoint > 0xFFFF ? "\\U%08X" : "\\u%04X",
                                    static_cast<unsigned>(letter.codePoint));
  copy.used += static_cast<size_t>(written);
  copy.copiedTo = letter.offset + letter.size;
  if (copy.rewriteCount < kMaxRewrites)
    copy.rewrites[copy.rewriteCount++] = {letter.line, letter.column,
                                          static_cast<uint32_t>(written - 1)};
}

}  // namespace

ParserText PrepareParserText(const char* bytes, size_t size) {
  ParserCopy& copy = gCopy;
  copy.used = 0;
  copy.source = bytes;
  copy.copiedTo = 0;
  copy.rewriteCount = 0;
  const PrecheckResult precheck = PrecheckToml(bytes, size, WriteEscape, &copy);
  if (copy.rewriteCount == 0) return {bytes, size, precheck};
  const size_t rest = size - copy.copiedTo;
  std::memcpy(copy.bytes + copy.used, bytes + copy.copiedTo, rest);
  copy.used += rest;
  return {copy.bytes, copy.used, precheck};
}

uint32_t ColumnInFile(uint32_t line, uint32_t column) {
  const ParserCopy& copy = gCopy;
  // At most one letter a line (it follows a line break), in the order of the file.
  size_t low = 0, high = copy.rewriteCount;
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (copy.rewrites[middle].line < line)
      low = middle + 1;
    else
      high = middle;
  }
  if (low == copy.rewriteCount || copy.rewrites[low].line != line) return column;
  const Rewrite& rewrite = copy.rewrites[low];
  if (column <= rewrite.column) return column;
  if (column <= rewrite.column + rewrite.extraColumns) return rewrite.column;
  return column - rewrite.extraColumns;
}
