#pragma once

// What the scene reader checks of a file's text before toml++ sees it, walking it once as TOML's
// grammar lays it out (keys, headers, values, quoted text, comments):
//
// - How deep its tables and lists nest. toml++ recurses once per level and bounds only lists and
//   inline tables; a table nested through a dotted key (a.a.a) or a [a.b.c] header has no bound
//   there, and a file within the size limit could use up the script's stack. The pre-check
//   refuses any path deeper than kMaxSceneNesting, of every kind and all kinds together.
// - Where a letter outside ASCII stands. TOML allows one only in quoted text and comments. toml++
//   3.3 asks its table of Unicode whitespace about such a letter elsewhere, and for most letters
//   that table reaches a point its code marks unreachable: undefined behaviour for a typo. So
//   such a file is refused here.
// - One place where TOML allows such a letter and toml++ would still ask that table: the first
//   letter of a multi-line basic string after a line-ending backslash (`"""\`, a line break,
//   then `§"""`). That is valid TOML; the pre-check reports each such letter, and the reader
//   hands toml++ the same text with the letter written as its \u escape, which means the same.

#include <cstddef>
#include <cstdint>

// How deep a scene file may nest, counted along any path from the top of the file to a value:
// each part of a [header] or [[header]] counts 2 (a part may name a list of tables, which is a
// list holding a table), each part of a dotted key 1, each list 1 and each inline table's key
// parts 1. The format's deepest path is 8 (an action's place inside a routine's state); 32
// leaves room for any way of writing a scene. toml++ adds its own bound of 16 lists and inline
// tables inside one another (toml_config.h).
//
// Stack: the reader needs under 64 KiB of stack for the deepest files these limits allow (and
// the largest), measured with the Linux build; tests read them on a 256 KiB thread. The host's
// script fiber is given more than that.
constexpr int kMaxSceneNesting = 32;

enum class PrecheckFault : uint8_t {
  kNone,
  kBareLetter,  // a letter outside ASCII where TOML allows none
  kNotUtf8,     // bytes that are no UTF-8 where the reader must read a letter
  kTooDeep,     // nesting past kMaxSceneNesting
};

struct PrecheckResult {
  PrecheckFault fault;
  size_t at;  // the offset of the fault in the text
  int depth;  // kTooDeep: the depth reached there
};

// A letter outside ASCII that begins a multi-line basic string's text after a line-ending
// backslash: at `offset`, `size` bytes, the code point; line and column as the parser counts.
struct ContinuationLetter {
  size_t offset;
  size_t size;
  uint32_t codePoint;
  uint32_t line;
  uint32_t column;
};
using ContinuationLetterSeen = void (*)(void* context, const ContinuationLetter& letter);

// Walks bytes[0..size) once. Each continuation letter goes to `seen` (which may be null), in the
// order of the text, before any fault found after it.
PrecheckResult PrecheckToml(const char* bytes, size_t size, ContinuationLetterSeen seen,
                            void* context);
