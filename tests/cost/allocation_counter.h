#pragma once

// Heap allocations made while the plugin's own code runs. The test binary replaces the global
// allocation functions; the simulation's code hook says when the plugin runs, so the stand-in's
// own work (recording a call, the world's answer) is not counted.

#include <cstdint>

namespace cost {

// Installs the hook and counts from zero; Stop removes the hook.
void StartCountingPluginAllocations();
void StopCountingPluginAllocations();
uint64_t PluginAllocations();

}  // namespace cost
