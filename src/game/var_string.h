#pragma once

#include <cstdint>

// Text handed back by CreateVarString: an opaque 64-bit word that PromptSetText passes on whole.
struct VarString {
  uint64_t word;
};

// CreateVarString's flags and kind for a text shown as written, in any language.
inline constexpr int32_t kLiteralStringFlags = 10;
inline constexpr const char* kLiteralString = "LITERAL_STRING";
