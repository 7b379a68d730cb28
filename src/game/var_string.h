#pragma once

#include <cstdint>

// Text handed back by CreateVarString: an opaque 64-bit word that PromptSetText passes on whole.
struct VarString {
  uint64_t word;
};
