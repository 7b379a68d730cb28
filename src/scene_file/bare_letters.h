#pragma once

// TOML allows letters outside ASCII only in quoted text and comments. toml++ 3.3 asks its table
// of Unicode whitespace about such a letter elsewhere (between values, after a line-ending
// backslash in a multi-line string), and for most letters that table reaches a point its code
// marks unreachable: undefined behaviour in the plugin, for a typo in a modder's file. So the
// reader finds them first and refuses the file itself.

#include <cstddef>

// The offset of the first byte above 0x7F that stands outside quoted text and comments, or
// where toml++ would test it for whitespace; size when there is none.
size_t FindBareNonAscii(const char* bytes, size_t size);
