#pragma once

#include <cstdint>

// A uniform integer in [lo, hi], both included (callers pass lo <= hi). A fresh generator
// seeded from the OS on every call, so no call depends on another.
int32_t RandomInt(int32_t lo, int32_t hi);

// The same draw from a given seed: what RandomInt does once the OS has answered.
int32_t RandomIntFromSeed(uint32_t seed, int32_t lo, int32_t hi);
