// camp_sim.exe links the plugin in, as camp_sim does on Linux, so what the plugin asks Windows
// for its clock and its own file's name must reach the stand-in instead: the game's clock runs
// virtual, and the plugin's file is the one the run installed in its game folder. The plugin's
// system files are compiled for camp_sim.exe with those two calls renamed to the names below
// (sim/app/windows.cmake); the shipped plugin asks Windows itself.

#include <windows.h>

#include <cstdint>
#include <string>

#include "sim/linux_plugin.h"
#include "sim/simulation.h"

extern "C" {

// The clock as host_linux.cpp answers it, there under this name too.
uint64_t StandInTickCount64();

// GetModuleFileNameW's contract for the stand-in's module: the run's plugin file, absolute and
// with Windows' separators, as the loader names a module; 0 for any other module or when the
// run has none.
DWORD WINAPI StandInModuleFileNameW(HMODULE module, LPWSTR out, DWORD capacity) {
  const sim::Simulation* simulation = sim::Simulation::Current();
  if (simulation == nullptr || reinterpret_cast<uintptr_t>(module) != sim::kFakeModule) return 0;
  const std::string& path = simulation->Options().pluginPath;
  if (path.empty()) return 0;
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
  if (units <= 0) return 0;
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, wide.data(), units);
  const DWORD size = GetFullPathNameW(wide.c_str(), capacity, out, nullptr);
  // Too long for out: the loader then fills it and returns its capacity, which the plugin takes
  // for a path cut short.
  if (size >= capacity) return capacity;
  return size;
}

// The two renamed calls are declared by windows.h as imports, which the compiler reaches
// through these pointers.
void* __imp_StandInTickCount64 = reinterpret_cast<void*>(&StandInTickCount64);
void* __imp_StandInModuleFileNameW = reinterpret_cast<void*>(&StandInModuleFileNameW);

}  // extern "C"
