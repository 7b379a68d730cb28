#include "sim/linux_plugin.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/process_record.h"
#include "script/dll_main.h"
#include "script/scenes.h"
#include "settings/plugin_files.h"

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

#if defined(_WIN32)
// camp_sim.exe: the plugin keeps its record in the process's own environment, which the C
// library's copy does not follow.
void ForgetEveryCampRecord() {
  std::vector<std::wstring> names;
  wchar_t* block = GetEnvironmentStringsW();
  if (block == nullptr) return;
  const std::wstring prefix(kProcessRecordPrefix,
                            kProcessRecordPrefix + std::strlen(kProcessRecordPrefix));
  for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    const std::wstring variable = entry;
    if (variable.rfind(prefix, 0) == 0) names.push_back(variable.substr(0, variable.find(L'=')));
  }
  FreeEnvironmentStringsW(block);
  for (const std::wstring& name : names) SetEnvironmentVariableW(name.c_str(), nullptr);
}
#else
void ForgetEveryCampRecord() {
  std::vector<std::string> names;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind(kProcessRecordPrefix, 0) == 0)
      names.push_back(variable.substr(0, variable.find('=')));
  }
  for (const std::string& name : names) unsetenv(name.c_str());
}
#endif

void ZeroPluginStatics() {
  // Zero is the record's state at load; it is too large for a temporary on the stack.
  std::memset(static_cast<void*>(&gScenes), 0, sizeof gScenes);
  gPluginModule = nullptr;
  ResetPluginFilesForFreshLoad();
}

void FreshLoad(Simulation& simulation) {
  RequireCurrent(simulation);
  // A new process has an environment of its own: no camp handed on from an earlier load, by
  // any copy of the plugin.
  ForgetEveryCampRecord();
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
