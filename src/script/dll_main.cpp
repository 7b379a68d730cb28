#include "script/dll_main.h"

#include "runtime/scene_context.h"
#include "script/scene_record.h"
#include "script/script_main.h"
#include "settings/plugin_files.h"

ModuleHandle gPluginModule;

// The loader lock is held here: hand the script to the host and touch nothing else. The
// settings and the log are found through the module handle later, from the script. An unload
// inside a running game (reserved is null) hands the scenes on to the next load and writes the
// log's last line, with system calls. At the process's exit (reserved set) the game and
// everything the plugin made go with the process, other threads are already stopped, and the
// log's file may be closed under it: only the script's registration is handed back.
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
    if (reserved != nullptr) return 1;
    LeaveSceneRecord();
    ClosePluginFiles();
    // No scene's context runs at an unload: the host never unloads from inside a script.
    ReleaseSceneContexts();
  }
  return 1;
}
