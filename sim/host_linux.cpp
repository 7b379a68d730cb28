// The script host's six functions, the Windows clock and the loader's answer to "where is my
// file", as the plugin sees them on Linux: each routes to the current simulation.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/host.h"
#include "sim/linux_plugin.h"
#include "sim/simulation.h"

namespace {

sim::Simulation& Sim(const char* function) {
  sim::Simulation* current = sim::Simulation::Current();
  if (current == nullptr) {
    std::fprintf(stderr, "sim: %s called with no simulation running\n", function);
    std::abort();
  }
  return *current;
}

}  // namespace

extern "C" {

void scriptRegister(ModuleHandle module, ScriptFunction scriptMain) {
  Sim("scriptRegister").OnScriptRegister(reinterpret_cast<uintptr_t>(module), scriptMain);
}

void scriptUnregister(ModuleHandle module) {
  Sim("scriptUnregister").OnScriptUnregister(reinterpret_cast<uintptr_t>(module));
}

void scriptWait(uint32_t milliseconds) { Sim("scriptWait").OnScriptWait(milliseconds); }
void nativeInit(uint64_t hash) { Sim("nativeInit").OnNativeInit(hash); }
void nativePush64(uint64_t value) { Sim("nativePush64").OnNativePush64(value); }
uint64_t* nativeCall() { return Sim("nativeCall").OnNativeCall(); }

uint64_t GetTickCount64() { return Sim("GetTickCount64").NowMs(); }

#if !defined(_WIN32)
// On Windows the plugin asks the loader for its file name instead.
const char* StandInModulePath(void* module) {
  const std::string& path = Sim("StandInModulePath").Options().pluginPath;
  bool ours = reinterpret_cast<uintptr_t>(module) == sim::kFakeModule;
  return ours && !path.empty() ? path.c_str() : nullptr;
}
#endif

}  // extern "C"
