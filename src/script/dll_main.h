#pragma once

#include <cstdint>

#include "game/host.h"

// Windows' loader notifications, by number.
constexpr uint32_t kProcessDetach = 0;
constexpr uint32_t kProcessAttach = 1;

// The handle the loader gave at attach: the script has no argument of its own and finds the
// library's file, and with it the settings and the log, through this.
extern ModuleHandle gPluginModule;

#if defined(_WIN32)
extern "C" int __stdcall DllMain(ModuleHandle module, unsigned long reason, void* reserved);
#else
extern "C" int DllMain(ModuleHandle module, unsigned long reason, void* reserved);
#endif
