/*
 * Reads the import directory of a module that the loader has already mapped, so every RVA becomes
 * a pointer by adding it to the module's base. ImportsFrom gathers names and slots that point into
 * the module itself, not copies, so they hold only while it stays loaded. PatchImport searches
 * that list and overwrites one slot, which redirects the module's later calls through it.
 */
#include "sim/wine/pe_imports.h"

#include <cstring>

namespace simwine {
namespace {

template <typename T>
T* At(HMODULE module, DWORD rva) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + rva);
}

// Names come from the unbound name table beside the address table: by now the address table
// itself holds addresses.
void AddSlots(HMODULE module, const IMAGE_IMPORT_DESCRIPTOR& descriptor,
              std::vector<ImportSlot>* slots) {
  DWORD namesRva =
      descriptor.OriginalFirstThunk != 0 ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
  auto* names = At<IMAGE_THUNK_DATA64>(module, namesRva);
  auto* addresses = At<IMAGE_THUNK_DATA64>(module, descriptor.FirstThunk);
  // The two tables run in parallel, so both pointers advance even past an ordinal import, which
  // has no name to report; a zero entry ends the name table.
  for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
    if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal)) continue;
    auto* byName = At<IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
    slots->push_back({reinterpret_cast<const char*>(byName->Name), &addresses->u1.Function});
  }
}

}  // namespace

std::vector<ImportSlot> ImportsFrom(HMODULE module, const char* dll) {
  std::vector<ImportSlot> slots;
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(module);
  auto* nt = At<IMAGE_NT_HEADERS64>(module, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // RVA 0 means the module imports nothing; without this return the module's own header would be
  // read as descriptors.
  if (imports.VirtualAddress == 0) return slots;
  for (auto* descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    if (_stricmp(At<const char>(module, descriptor->Name), dll) == 0) {
      AddSlots(module, *descriptor, &slots);
    }
  }
  return slots;
}

bool PatchImport(HMODULE module, const char* dll, const char* function, const void* replacement) {
  for (const ImportSlot& import : ImportsFrom(module, dll)) {
    if (std::strcmp(import.function, function) != 0) continue;
    // The address table may lie in a read-only section once the loader is done with it.
    DWORD oldProtection = 0;
    if (!VirtualProtect(import.slot, sizeof *import.slot, PAGE_READWRITE, &oldProtection)) {
      return false;
    }
    *import.slot = reinterpret_cast<ULONGLONG>(replacement);
    VirtualProtect(import.slot, sizeof *import.slot, oldProtection, &oldProtection);
    return true;
  }
  return false;
}

}  // namespace simwine
