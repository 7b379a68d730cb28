#pragma once

// What the plugin asks of the operating system: the millisecond clock and one 32-bit value
// from the OS random source. On Windows these are KERNEL32 and bcrypt; on Linux the clock is
// the stand-in's virtual clock, exported under the Windows name.

#include <cstdint>

// Low 32 bits of GetTickCount64: the plugin stores and compares times modulo 2^32.
uint32_t TickCount32();
uint32_t OsRandom32();
