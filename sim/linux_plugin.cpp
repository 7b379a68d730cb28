#include "sim/linux_plugin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/plugin_files.h"
#include "runtime/process_record.h"
#include "script/dll_main.h"
#include "script/scenes.h"

namespace sim {

int CallDllMain(unsigned long reason, uint64_t module, void* reserved) {
  return DllMain(reinterpret_cast<ModuleHandle>(module), reason, reserved);
}

namespace {

// The notifications reach whichever simulation is current; make sure it is the caller's.
void RequireCurrent(const Simulation& simulation) {
  if (Simulation::Current() != &simulation) {
    std::fprintf(stderr, "sim: loading the plugin into a simulation that is not current\n");
    std::abort();
  }
}

}  // namespace

void ZeroPluginStatics() {
  // Zero is the record's state at load; it is too large for a temporary on the stack.
  std::memset(static_cast<void*>(&gScenes), 0, sizeof gScenes);
  gPluginModule = nullptr;
  ResetPluginFilesForFreshLoad();
}

void FreshLoad(Simulation& simulation) {
  RequireCurrent(simulation);
  // A new process has an environment of its own: no camp handed on from an earlier load.
  ForgetProcessRecord();
  LoadIntoRunningGame(simulation);
}

void LoadIntoRunningGame(Simulation& simulation) {
  RequireCurrent(simulation);
  ZeroPluginStatics();
  CallDllMain(kProcessAttach);
}

void Detach(Simulation& simulation) {
  RequireCurrent(simulation);
  CallDllMain(kProcessDetach);
}

void EndProcess(Simulation& simulation) {
  RequireCurrent(simulation);
  // Any non-null word will do: the loader passes a pointer of its own at the exit.
  static int processExiting;
  CallDllMain(kProcessDetach, kFakeModule, &processExiting);
}

void ReloadPlugin(Simulation& simulation) {
  RequireCurrent(simulation);
  CallDllMain(kProcessDetach);
  LoadIntoRunningGame(simulation);
}

}  // namespace sim
