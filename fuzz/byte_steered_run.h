#pragma once

// One execution of the plugin fuzz target: the plugin, freshly loaded, against the hostile
// stand-in whose decisions are the input's bytes, for a bounded number of frames, with the
// hardening invariants watched throughout. A header at the input's start picks the clock, the
// settings file, a schedule of the game's life (restarts, loads, reloads, deaths, full pools)
// and whether the run ends with an unload or the process's exit. The fuzzer traps on what it
// returns; the seed test replays the committed seeds through it to see how far into the camp's life
// they reach.

#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/recorder.h"

// Empty when everything held; else the first fault: a stand-in failure (a native outside the
// catalogue, a wrong argument count, a loop that never yields), a broken invariant, or a script
// that stopped running. `watch`, when set, sees every event after the invariants have.
std::string RunAgainstBytes(const uint8_t* data, size_t size,
                            const sim::Recorder::Observer& watch = nullptr);
