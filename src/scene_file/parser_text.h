#pragma once

// The text toml++ is given: the file's own bytes, or, where the pre-check found a continuation
// letter (toml_precheck.h), a copy with each such letter written as its \u or \U escape, which
// TOML reads as the same letter. An escape is wider than its letter, so a place toml++ names on
// such a line is mapped back to the file's own column before a message shows it.

#include <cstddef>
#include <cstdint>

#include "scene_file/toml_precheck.h"

struct ParserText {
  const char* bytes;
  size_t size;
  PrecheckResult precheck;
};

// Pre-checks bytes[0..size) (at most kMaxSceneFileBytes) and makes the text for the parser.
// The copy, when one is needed, lives in fixed storage until the next call.
ParserText PrepareParserText(const char* bytes, size_t size);

// The column in the file of what the parser's text has at line, column.
uint32_t ColumnInFile(uint32_t line, uint32_t column);
