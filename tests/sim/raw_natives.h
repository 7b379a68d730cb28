#pragma once

// A test script's own way to call natives: raw words through the host functions, independent
// of the plugin's typed entry points.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "game/host.h"
#include "sim/catalogue.h"

namespace rawnatives {

inline std::vector<uint64_t> Call(const char* name, std::initializer_list<uint64_t> args = {}) {
  nativeInit(sim::HashOf(name));
  for (uint64_t word : args) nativePush64(word);
  const uint64_t* result = nativeCall();
  return {result[0], result[1], result[2]};
}

inline uint64_t W(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline uint64_t W(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

inline float FloatLow(uint64_t word) {
  uint32_t bits = static_cast<uint32_t>(word);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline bool True(const std::vector<uint64_t>& r) { return static_cast<uint32_t>(r[0]) != 0; }
inline uint32_t Low(const std::vector<uint64_t>& r) { return static_cast<uint32_t>(r[0]); }

}  // namespace rawnatives
