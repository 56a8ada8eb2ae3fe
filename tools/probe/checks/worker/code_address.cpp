#include "tools/probe/checks/worker/code_address.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace probe {

std::string HexNumber(unsigned long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", value);
  return text;
}

std::string WhereInModule(const void* address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module)) {
    return HexNumber(reinterpret_cast<std::uintptr_t>(address));
  }
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  const wchar_t* name = path;
  for (const wchar_t* c = path; *c != L'\0'; ++c) {
    if (*c == L'\\' || *c == L'/') name = c + 1;
  }
  char narrow[MAX_PATH * 4] = {};
  WideCharToMultiByte(CP_UTF8, 0, name, -1, narrow, sizeof narrow, nullptr, nullptr);
  return std::string(narrow) + "+" +
         HexNumber(reinterpret_cast<std::uintptr_t>(address) -
                   reinterpret_cast<std::uintptr_t>(module));
}

}  // namespace probe
