#pragma once

// What the plugin asks of the operating system: the millisecond clock and one 32-bit value
// from the OS random source. On Windows these are KERNEL32 and bcrypt; on Linux the clock is
// the stand-in's virtual clock, exported under the Windows name.

#include <cstddef>
#include <cstdint>

// Low 32 bits of GetTickCount64: the plugin stores and compares times modulo 2^32.
uint32_t TickCount32();
uint32_t OsRandom32();
// The process's own number, which no other running process shares.
uint32_t CurrentProcessId();

// A variable of the process's environment, held by the process and not by the library, so it
// outlives an unload of the plugin. Texts are ASCII (anything else reads as '?'). Reading
// returns the value's length, 0 when there is none; out holds the value only when it fits with
// its terminating zero, and is empty otherwise.
size_t ReadProcessVariable(const char* name, char* out, size_t capacity);
bool SetProcessVariable(const char* name, const char* text);
void RemoveProcessVariable(const char* name);
