#include "script/dll_main.h"

#include "runtime/plugin_files.h"
#include "script/script_main.h"

ModuleHandle gPluginModule;

// The loader lock is held here: hand the script to the host and touch nothing else. The
// settings and the log are found through the module handle later, from the script; detach
// only writes the log's last line, with system calls.
#if defined(_WIN32)
extern "C" int __stdcall DllMain(ModuleHandle module, unsigned long reason, void*) {
#else
extern "C" int DllMain(ModuleHandle module, unsigned long reason, void*) {
#endif
  if (reason == kProcessAttach) {
    gPluginModule = module;
    scriptRegister(module, ScriptMain);
  }
  if (reason == kProcessDetach) {
    scriptUnregister(module);
    ClosePluginFiles();
  }
  return 1;
}
