#include "tools/probe/selftest/private_client_key.h"

#include "tools/probe/shared/unicode_text.h"
#include "tracker_client/client_constants.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

// Where the plugin looks, under the current user's key.
const std::wstring kClientKey = WideFromUtf8(kClientRegistryKey);
const std::wstring kClientValue = WideFromUtf8(kClientRegistryValue);

// The folder as the plugin's narrow reading takes it; false when the code page cannot
// carry one of its characters, since the plugin would then look in another folder.
bool NarrowForm(const std::wstring& folder, std::string& narrow) {
  BOOL lost = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, nullptr,
                                       0, nullptr, &lost);
  if (size <= 0 || lost) return false;
  narrow.assign(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, &narrow[0], size, nullptr,
                      nullptr);
  return true;
}

}  // namespace

PrivateClientKey::~PrivateClientKey() { Close(); }

void PrivateClientKey::Close() {
  if (overridden_) RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  overridden_ = false;
  if (root_ != nullptr) {
    RegCloseKey(root_);
    root_ = nullptr;
    RegDeleteTreeW(HKEY_CURRENT_USER, name_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, name_.c_str());
  }
}

bool PrivateClientKey::Open(const std::string& folder, std::string& error) {
  std::string narrow;
  if (!NarrowForm(WideFromUtf8(folder), narrow)) {
    error = "the folder '" + folder +
            "' holds a character this computer's code page lacks, and the plugin reads the "
            "client's folder in that code page: move the plugin's folder to a path in plain "
            "letters";
    return false;
  }
  // Volatile: should the probe be ended before it removes the key, Windows drops it at
  // the latest when the user logs off.
  name_ = L"Software\\TrackIRPlugin selftest " + std::to_wstring(GetCurrentProcessId());
  LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &root_, nullptr);
  HKEY client = nullptr;
  if (result == ERROR_SUCCESS) {
    result = RegCreateKeyExW(root_, kClientKey.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &client, nullptr);
  }
  if (result == ERROR_SUCCESS) {
    // A string value with its terminator, as an installer writes it.
    result = RegSetValueExA(client, kClientRegistryValue, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(narrow.c_str()),
                            static_cast<DWORD>(narrow.size()));
    RegCloseKey(client);
  }
  if (result == ERROR_SUCCESS) {
    result = RegOverridePredefKey(HKEY_CURRENT_USER, root_);
    overridden_ = result == ERROR_SUCCESS;
  }
  if (result != ERROR_SUCCESS) {
    Close();
    error = "the probe could not make its private registry key (" + DescribeWindowsError(result) +
            ")";
    return false;
  }
  return true;
}

StoredClientValue ReadStoredClientValue() {
  StoredClientValue stored;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kClientKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return stored;
  }
  DWORD size = 0;
  if (RegQueryValueExW(key, kClientValue.c_str(), nullptr, &stored.type, nullptr, &size) ==
      ERROR_SUCCESS) {
    stored.bytes.assign(size, '\0');
    stored.present = RegQueryValueExW(key, kClientValue.c_str(), nullptr, &stored.type,
                                      reinterpret_cast<BYTE*>(&stored.bytes[0]), &size) ==
                     ERROR_SUCCESS;
    stored.bytes.resize(stored.present ? size : 0);
    if (!stored.present) stored.type = 0;
  }
  RegCloseKey(key);
  return stored;
}

}  // namespace probe
