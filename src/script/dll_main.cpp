#include "script/dll_main.h"

#include "runtime/plugin_files.h"
#include "script/scene_record.h"
#include "script/script_main.h"

ModuleHandle gPluginModule;

// The loader lock is held here: hand the script to the host and touch nothing else. The
// settings and the log are found through the module handle later, from the script; detach
// only hands the scenes on to the next load and writes the log's last line, with system calls.
#if defined(_WIN32)
extern "C" int __stdcall DllMain(ModuleHandle module, unsigned long reason, void* reserved) {
#else
extern "C" int DllMain(ModuleHandle module, unsigned long reason, void* reserved) {
#endif
  if (reason == kProcessAttach) {
    gPluginModule = module;
    scriptRegister(module, ScriptMain);
  }
  if (reason == kProcessDetach) {
    scriptUnregister(module);
    // An unload inside a running game (reserved is null) leaves the camp standing for the next
    // load; at the process's exit the game goes with it.
    if (reserved == nullptr) LeaveSceneRecord();
    ClosePluginFiles();
  }
  return 1;
}
