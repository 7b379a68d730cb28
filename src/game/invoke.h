#pragma once

// How a native is invoked through the host: nativeInit with the full 64-bit hash, one
// nativePush64 per argument, nativeCall, and the result copied out of the returned words
// before anything else touches the host. Every argument is one 64-bit word; 32-bit values
// travel zero-extended (so -1 is 0x00000000FFFFFFFF) and floats as their bit pattern in the
// low half. Nothing outside src/game pushes words.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "game/host.h"
#include "game/types.h"
#include "game/var_string.h"

namespace invoke {

template <typename T>
inline uint64_t Word(T value) {
  if constexpr (std::is_same_v<T, float>) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? 1u : 0u;
  } else if constexpr (std::is_pointer_v<T>) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value));
  } else {
    static_assert(std::is_integral_v<T> && sizeof(T) == 4, "arguments are 32-bit or pointers");
    return static_cast<uint32_t>(value);
  }
}

template <>
inline uint64_t Word(VarString text) {
  return text.word;
}

template <typename... Args>
inline const uint64_t* Call(uint64_t hash, Args... args) {
  nativeInit(hash);
  (nativePush64(Word(args)), ...);
  return nativeCall();
}

// Result readers: only the low 32 bits of the first word are meaningful for 32-bit results.
// A host may hand back no result words at all; the result then reads as 0, false or the
// origin, and nothing is read through the null pointer.
inline uint64_t Word64(const uint64_t* result, int index = 0) {
  return result != nullptr ? result[index] : 0;
}
inline uint32_t U32(const uint64_t* result, int index = 0) {
  return static_cast<uint32_t>(Word64(result, index));
}
inline int32_t I32(const uint64_t* result) { return static_cast<int32_t>(U32(result)); }
inline bool Bool(const uint64_t* result) { return U32(result) != 0; }
inline float Float(const uint64_t* result, int index = 0) {
  uint32_t bits = U32(result, index);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline Vector3 Position(const uint64_t* result) {
  return Point(Float(result, 0), Float(result, 1), Float(result, 2));
}

}  // namespace invoke
