#include "client_registry_value.h"

#include <windows.h>

#include <stdexcept>

#include "tracker_client/client_constants.h"

namespace {

HKEY CreateClientKey() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kClientRegistryKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot create the client's registry key");
  }
  return key;
}

}  // namespace

void SetClientValue(unsigned long type, const std::string& bytes) {
  const HKEY key = CreateClientKey();
  const LONG result =
      RegSetValueExA(key, kClientRegistryValue, 0, type,
                     reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) throw std::runtime_error("cannot write the client's registry value");
}

void SetClientFolderValue(const std::string& folder) {
  SetClientValue(REG_SZ, std::string(folder.c_str(), folder.size() + 1));
}

void SetClientFolderValueWide(const std::wstring& folder) {
  const HKEY key = CreateClientKey();
  const std::string name = kClientRegistryValue;
  const LONG result = RegSetValueExW(key, std::wstring(name.begin(), name.end()).c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(folder.c_str()),
                                     static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) throw std::runtime_error("cannot write the client's registry value");
}

void SetClientValueBytes(const std::string& bytes) { SetClientValue(REG_BINARY, bytes); }

void SetClientKeyWithoutValue() {
  RemoveClientKey();
  RegCloseKey(CreateClientKey());
}

void RemoveClientKey() { RegDeleteKeyA(HKEY_CURRENT_USER, kClientRegistryKey); }
