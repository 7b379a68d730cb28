#pragma once

// A text from a scene file as a message shows it: readable whatever the file held, since every
// byte that is not printable UTF-8 is written as \xNN.

#include <cstddef>
#include <string_view>

struct ShownTextBuffer {
  char text[224];  // 48 bytes, each escaped at worst, and the quotes
};

// In quotes, and cut when long (the cut is shown): enough to recognise a name.
ShownTextBuffer ShownText(std::string_view text);

// Appends text to out (a zero-terminated text in capacity bytes), escaped, as much as fits.
void AppendPrintable(char* out, size_t capacity, std::string_view text);
