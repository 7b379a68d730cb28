#pragma once

// Loading the plugin into a simulation on Linux, where it is linked in statically: a fresh
// load resets its global state to what a newly mapped library holds, then delivers the
// loader's notifications to its entry point.

#include <cstdint>

#include "sim/simulation.h"

namespace sim {

// The module handle the stand-in's loader hands to the plugin: recognisable in dumps.
constexpr uint64_t kFakeModule = 0x00000CA75CE00000ull;

// gScene back to all zero, then process attach (which registers the script; the host starts
// it on the next frame). The simulation itself brings the empty world and a new context.
void FreshLoad(Simulation& simulation);
// Process detach.
void Detach(Simulation& simulation);
// Any notification, straight to the entry point; returns its result.
int CallDllMain(unsigned long reason, uint64_t module = kFakeModule);

}  // namespace sim
