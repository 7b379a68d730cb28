#pragma once

#include <cstdint>

// Handles issued by the game: 32-bit, 0 means none. A Ped is also an Entity.
using Ped = uint32_t;
using Entity = uint32_t;
using Player = uint32_t;
using Prompt = uint32_t;
using Hash = uint32_t;

// Where the game reads or writes a handle through a pointer: it may write a whole 8-byte word,
// so the handle is the low half of an aligned, zeroed word of its own, and whatever lies beside
// it cannot be overwritten.
struct alignas(8) HandleSlot {
  uint32_t handle;
  uint32_t upperHalf;
};
static_assert(sizeof(HandleSlot) == 8);

// A position as the host hands it back: three floats, each in the low half of its own
// 8-byte word. The plugin's own position records use the same layout so one type serves.
struct alignas(8) Vector3 {
  float x;
  uint32_t padX;
  float y;
  uint32_t padY;
  float z;
  uint32_t padZ;
};
static_assert(sizeof(Vector3) == 24, "Vector3 is three 8-byte lanes");

constexpr Vector3 Point(float x, float y, float z) { return Vector3{x, 0, y, 0, z, 0}; }

// One-at-a-time hash of the lower-cased name, as the game's GetHashKey computes it. Used only
// to check built-in hashes at compile time; at run time the plugin asks the game.
constexpr Hash Joaat(const char* name) {
  uint32_t h = 0;
  for (; *name != '\0'; ++name) {
    char c = *name;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    h += static_cast<uint8_t>(c);
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}
