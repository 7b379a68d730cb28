#pragma once

// Loading the plugin into a simulation where it is linked in statically (camp_sim and the tests
// on Linux, camp_sim.exe on Windows): a fresh load resets its global state to what a newly
// mapped library holds, then delivers the loader's notifications to its entry point.

#include <cstdint>

#include "sim/simulation.h"

namespace sim {

// The module handle the stand-in's loader hands to the plugin: recognisable in dumps.
constexpr uint64_t kFakeModule = 0x00000CA75CE00000ull;

// The plugin's statics back to what a newly mapped library holds: all zero.
void ZeroPluginStatics();
// The camps that every copy of the plugin handed on in the process's environment, removed.
void ForgetEveryCampRecord();
// A new game process: no camp handed on in the process's environment, the statics zeroed, then
// process attach (which registers the script; the host starts it on the next frame). The
// simulation itself brings the empty world and a new context.
void FreshLoad(Simulation& simulation);
// The library mapped afresh into the running game, as after an unload: the statics zeroed, then
// process attach. Unlike FreshLoad, what the process holds outside the library (its
// environment) is kept, so a camp handed on by the instance unloaded before is found.
void LoadIntoRunningGame(Simulation& simulation);
// Process detach, as at an unload inside a running game (reserved null).
void Detach(Simulation& simulation);
// The host's reload of the plugin inside a running game: process detach (the script is
// unregistered and its context dropped), the library freed and mapped afresh (the statics
// zeroed), process attach (the script registers again and starts on the next frame). The world
// keeps everything the old instance made.
void ReloadPlugin(Simulation& simulation);
// The game process ends with the plugin loaded: process detach with a non-null `reserved`, as
// the loader sends it at the exit. The world and the process's environment are left as they
// are for the test to read; nothing runs after it but a new process (FreshLoad).
void EndProcess(Simulation& simulation);
// Any notification, straight to the entry point; returns its result. reserved is null, as at
// a load or an unload inside a running game.
int CallDllMain(unsigned long reason, uint64_t module = kFakeModule, void* reserved = nullptr);

}  // namespace sim

// The plugin asks the stand-in where its file is, as on Windows it asks the loader for its
// module's file name: the UTF-8 path from SimOptions::pluginPath for the module the stand-in
// loaded, nullptr for any other module or when the run has no file.
extern "C" const char* StandInModulePath(void* module);
