#include "script/dll_main.h"

#include "script/script_main.h"

// The loader lock is held here: hand the script to the host and touch nothing else.
#if defined(_WIN32)
extern "C" int __stdcall DllMain(ModuleHandle module, unsigned long reason, void*) {
#else
extern "C" int DllMain(ModuleHandle module, unsigned long reason, void*) {
#endif
  if (reason == kProcessAttach) scriptRegister(module, ScriptMain);
  if (reason == kProcessDetach) scriptUnregister(module);
  return 1;
}
