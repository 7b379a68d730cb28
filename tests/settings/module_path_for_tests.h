#pragma once

// This binary runs the plugin's file handling without the stand-in, so it answers itself what
// the stand-in answers in a simulated run: the path of the plugin's file for a module handle.

#include <cstdint>
#include <string>

#include "game/host.h"

namespace settings_test {

inline const ModuleHandle kTestModule = reinterpret_cast<ModuleHandle>(uintptr_t{0xCA75CE0000});

// The path StandInModulePath gives for kTestModule; empty for none.
void SetModulePath(const std::string& path);

}  // namespace settings_test
