#include "import_patch.h"

namespace {

template <typename T>
T* AtOffset(HMODULE module, DWORD offset) {
  return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(module) + offset);
}

ULONGLONG* FindImportSlot(HMODULE module, const char* library, const char* function) {
  const IMAGE_DOS_HEADER* dos = AtOffset<IMAGE_DOS_HEADER>(module, 0);
  const IMAGE_NT_HEADERS64* headers = AtOffset<IMAGE_NT_HEADERS64>(module, dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (IMAGE_IMPORT_DESCRIPTOR* entry = AtOffset<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress);
       entry->Name != 0; ++entry) {
    if (lstrcmpiA(AtOffset<char>(module, entry->Name), library) != 0) continue;
    // The name table stays as linked; the address table holds what the loader bound.
    const IMAGE_THUNK_DATA64* names = AtOffset<IMAGE_THUNK_DATA64>(module, entry->OriginalFirstThunk);
    IMAGE_THUNK_DATA64* addresses = AtOffset<IMAGE_THUNK_DATA64>(module, entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal)) continue;
      const IMAGE_IMPORT_BY_NAME* byName =
          AtOffset<IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
      if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0) {
        return &addresses->u1.Function;
      }
    }
  }
  return nullptr;
}

}  // namespace

void* PatchImport(HMODULE module, const char* library, const char* function, void* replacement) {
  ULONGLONG* slot = FindImportSlot(module, library, function);
  if (slot == nullptr) return nullptr;
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return nullptr;
  void* previous = reinterpret_cast<void*>(*slot);
  *slot = reinterpret_cast<ULONGLONG>(replacement);
  VirtualProtect(slot, sizeof *slot, protection, &protection);
  return previous;
}
