#pragma once

// The six functions of the script host that the plugin imports. Declared here, by us, with C
// linkage; the Windows build binds them to the host's decorated export names through
// host_imports.def, and the Linux build links them from the stand-in in sim/.

#include <cstdint>

#if defined(_WIN32)
struct HINSTANCE__;
using ModuleHandle = HINSTANCE__*;
#else
using ModuleHandle = void*;
#endif

using ScriptFunction = void (*)();

extern "C" {
void scriptRegister(ModuleHandle module, ScriptFunction scriptMain);
void scriptUnregister(ModuleHandle module);
void scriptWait(uint32_t milliseconds);
void nativeInit(uint64_t hash);
void nativePush64(uint64_t value);
uint64_t* nativeCall();
}
