#pragma once

// A loaded module's imports, read from its PE import directory. The runner uses them to check
// that every host function the plugin imports is really exported by the stand-in (Wine, unlike
// Windows, loads a library whose imports do not all resolve and fails only when one is
// called), and to hand the plugin the virtual clock by rewriting its GetTickCount64 slot.

#include <windows.h>

#include <vector>

namespace simwine {

struct ImportSlot {
  const char* function;
  ULONGLONG* slot;  // the loader-filled address the module calls through
};

// The functions `module` imports by name from `dll` (compared without regard to case).
std::vector<ImportSlot> ImportsFrom(HMODULE module, const char* dll);

// Rewrites the slot of `function` from `dll`; false when the module does not import it.
bool PatchImport(HMODULE module, const char* dll, const char* function, const void* replacement);

}  // namespace simwine
