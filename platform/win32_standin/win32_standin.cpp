// In-memory registry and dlopen-based loader behind the Windows names.
#include "win32_standin_control.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct RegistryValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// An entry with armed false is ignored by the query, so a default-constructed one changes nothing.
struct PendingReplacement {
  RegistryValue value;
  bool armed = false;
};

// Both maps are keyed by the folded value name. Deleting a value leaves its pending replacement,
// which then waits until a value of that name exists again.
struct RegistryKey {
  std::map<std::string, RegistryValue> values;
  std::map<std::string, PendingReplacement> replacements;
};

// Registry names compare without regard to case, as on Windows.
std::string Folded(LPCSTR text) {
  // A null name becomes the empty string, so null and "" reach the same entry.
  std::string folded = text != nullptr ? text : "";
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

// Built on first use, so a caller running during static initialisation still finds a constructed
// map.
std::map<std::string, RegistryKey>& Hive() {
  static std::map<std::string, RegistryKey> hive;
  return hive;
}

}  // namespace

// An open key is a heap record naming its path, so handles outlive registry edits.
struct StandinKey {
  // Already folded; each query looks it up afresh in the hive.
  std::string path;
};

namespace {

// What an account that may only read the key is granted: KEY_READ, in either registry
// view. Any other right in the mask refuses the open.
constexpr REGSAM kReadOnlyAccess = KEY_READ | KEY_WOW64_64KEY | KEY_WOW64_32KEY;

int openKeys = 0;
int heldModules = 0;
int loadCalls = 0;
std::string lastLoadPath;
// Written only when LoadLibraryA fails; the registry calls return their status instead.
DWORD lastError = ERROR_SUCCESS;

// Copies the bytes, so the caller's buffer may go away. Null data gives an empty value whatever
// size says.
RegistryValue MakeValue(DWORD type, const void* data, DWORD size) {
  RegistryValue value;
  value.type = type;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  if (bytes != nullptr) value.data.assign(bytes, bytes + size);
  return value;
}

}  // namespace

extern "C" {

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  if (key != HKEY_CURRENT_USER) return ERROR_INVALID_HANDLE;
  const std::string path = Folded(subKey);
  if (Hive().find(path) == Hive().end()) return ERROR_FILE_NOT_FOUND;
  // KEY_WRITE (0x20006) leaves 0x6 outside the mask and is refused; KEY_QUERY_VALUE (0x1) passes.
  // A missing key has already been reported as not found, whatever access was asked.
  if ((access & ~kReadOnlyAccess) != 0) return ERROR_ACCESS_DENIED;
  *result = new StandinKey{path};
  ++openKeys;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  if (key == nullptr || key == HKEY_CURRENT_USER) return ERROR_INVALID_HANDLE;
  if (reserved != nullptr) return ERROR_INVALID_PARAMETER;
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  auto keyEntry = Hive().find(key->path);
  if (keyEntry == Hive().end()) return ERROR_FILE_NOT_FOUND;
  RegistryKey& registryKey = keyEntry->second;
  const std::string name = Folded(valueName);
  auto valueEntry = registryKey.values.find(name);
  if (valueEntry == registryKey.values.end()) return ERROR_FILE_NOT_FOUND;
  RegistryValue& value = valueEntry->second;
  const DWORD size = static_cast<DWORD>(value.data.size());

  // Set before the size check, so a caller told ERROR_MORE_DATA learns the type as well as the
  // size needed.
  if (type != nullptr) *type = value.type;
  LONG status = ERROR_SUCCESS;
  if (data == nullptr) {
    if (dataSize != nullptr) *dataSize = size;
    auto pending = registryKey.replacements.find(name);
    if (pending != registryKey.replacements.end() && pending->second.armed) {
      // The size reported above is still the old one. With 4 bytes stored and 10 pending, this
      // query says 4, and a read with a 4-byte buffer then gets ERROR_MORE_DATA and the size 10.
      // Erasing the entry makes the swap happen once.
      value = pending->second.value;
      registryKey.replacements.erase(pending);
    }
    return status;
  }
  // A buffer that is too small receives no bytes at all, not a truncated value.
  if (*dataSize < size) {
    status = ERROR_MORE_DATA;
  } else if (size > 0) {
    std::memcpy(data, value.data.data(), size);
  }
  *dataSize = size;
  return status;
}

LONG RegCloseKey(HKEY key) {
  // The predefined root is a constant, not a heap record, so it must never reach delete.
  if (key == nullptr || key == HKEY_CURRENT_USER) return ERROR_INVALID_HANDLE;
  delete key;
  --openKeys;
  return ERROR_SUCCESS;
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  ++loadCalls;
  lastLoadPath = fileName != nullptr ? fileName : "";
  if (fileName == nullptr) {
    lastError = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  std::string path = fileName;
  // The stand-in's files are those of Wine's drive Z:, the root of the file system, so a
  // path on Z: names the same file without its drive; "Z:name" is relative, as there.
  if ((path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path.erase(0, 2);
  // "Z:\dir\a.so" has lost its drive by now and becomes "/dir/a.so"; lastLoadPath keeps the
  // caller's spelling.
  std::replace(path.begin(), path.end(), '\\', '/');
  // RTLD_NOW makes an unresolved function fail the load here rather than at its first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    lastError = ERROR_MOD_NOT_FOUND;
    return nullptr;
  }
  // Loading one library twice counts two, and each needs its own FreeLibrary.
  ++heldModules;
  return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (module == nullptr || procName == nullptr) return nullptr;
  void* symbol = dlsym(module, procName);
  FARPROC function = nullptr;
  static_assert(sizeof function == sizeof symbol, "function and data pointers differ in size");
  // Copies the pointer's bytes because static_cast cannot turn a data pointer into a function
  // pointer.
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

BOOL FreeLibrary(HMODULE module) {
  // A failed dlclose leaves the count unchanged.
  if (module == nullptr || dlclose(module) != 0) return 0;
  --heldModules;
  return 1;
}

DWORD GetLastError(void) { return lastError; }

// Pending replacements go too, but the open-key and loader counters keep their values.
void StandinRegistryClear(void) { Hive().clear(); }

void StandinRegistryCreateKey(LPCSTR subKey) { Hive()[Folded(subKey)]; }

void StandinRegistrySetValue(LPCSTR subKey, LPCSTR valueName, DWORD type, const void* data,
                             DWORD size) {
  Hive()[Folded(subKey)].values[Folded(valueName)] = MakeValue(type, data, size);
}

void StandinRegistryDeleteValue(LPCSTR subKey, LPCSTR valueName) {
  auto keyEntry = Hive().find(Folded(subKey));
  if (keyEntry != Hive().end()) keyEntry->second.values.erase(Folded(valueName));
}

void StandinRegistryReplaceAfterSizeQuery(LPCSTR subKey, LPCSTR valueName, DWORD type,
                                          const void* data, DWORD size) {
  // Creates the key if needed but not the value; until that exists, queries report not found and
  // the replacement stays armed. Staging again overwrites the earlier one.
  PendingReplacement& pending = Hive()[Folded(subKey)].replacements[Folded(valueName)];
  pending.value = MakeValue(type, data, size);
  pending.armed = true;
}

int StandinRegistryOpenKeyCount(void) { return openKeys; }
int StandinLoaderHeldCount(void) { return heldModules; }
// The pointer refers to the stored string, so copy the text before the next LoadLibraryA.
LPCSTR StandinLoaderLastPath(void) { return lastLoadPath.c_str(); }
int StandinLoaderCallCount(void) { return loadCalls; }

}  // extern "C"
