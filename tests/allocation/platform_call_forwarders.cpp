// The six registry and loader calls the plugin makes, defined in the test program itself:
// the program exports them, so the plugin module binds to these ahead of the stand-in's
// library, and each one forwards to the stand-in inside a PlatformCallScope. (GetLastError,
// which allocates nothing, stays the stand-in's.)
#include <dlfcn.h>

#include <cstring>

#include "counting_allocator.h"
#include "win32_standin/win32_standin.h"

namespace {

// Looked up on every call, inside the scope, so whatever dlsym allocates counts as the
// platform's too.
template <typename Function, typename... Arguments>
auto ForwardToStandin(Function /*self*/, const char* name, Arguments... arguments) {
  const PlatformCallScope inside;
  void* address = dlsym(RTLD_NEXT, name);
  Function standin = nullptr;
  std::memcpy(&standin, &address, sizeof standin);
  return standin(arguments...);
}

}  // namespace

extern "C" {

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result) {
  return ForwardToStandin(&RegOpenKeyExA, "RegOpenKeyExA", key, subKey, options, access, result);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  return ForwardToStandin(&RegQueryValueExA, "RegQueryValueExA", key, valueName, reserved, type,
                          data, dataSize);
}

LONG RegCloseKey(HKEY key) { return ForwardToStandin(&RegCloseKey, "RegCloseKey", key); }

HMODULE LoadLibraryA(LPCSTR fileName) {
  return ForwardToStandin(&LoadLibraryA, "LoadLibraryA", fileName);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  return ForwardToStandin(&GetProcAddress, "GetProcAddress", module, procName);
}

BOOL FreeLibrary(HMODULE module) { return ForwardToStandin(&FreeLibrary, "FreeLibrary", module); }

}  // extern "C"
