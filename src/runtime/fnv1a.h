#pragma once

// The 32-bit FNV-1a hash: small, without tables and the same on every build, for the record's
// checksum and names and for keys that only need to tell texts apart.

#include <cstddef>
#include <cstdint>

constexpr uint32_t kFnv1aOffset = 0x811C9DC5u;
constexpr uint32_t kFnv1aPrime = 0x01000193u;

constexpr uint32_t Fnv1aByte(uint32_t hash, uint8_t byte) { return (hash ^ byte) * kFnv1aPrime; }

constexpr uint32_t Fnv1a(const char* text, size_t length) {
  uint32_t hash = kFnv1aOffset;
  for (size_t i = 0; i < length; ++i) hash = Fnv1aByte(hash, static_cast<uint8_t>(text[i]));
  return hash;
}

// The published check value of FNV-1a for "a".
static_assert(Fnv1a("a", 1) == 0xE40C292Cu);
