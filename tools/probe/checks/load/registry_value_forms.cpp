#include "tools/probe/checks/load/registry_value_forms.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tools/probe/shared/unicode_text.h"
#include "tracker_client/client_constants.h"

namespace probe {

namespace {

// The stored value's text up to its first terminator; false when it is no string value.
bool ReadStoredValue(std::wstring& text) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(kClientRegistryKey).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return false;
  }
  const std::wstring name = WideFromUtf8(kClientRegistryValue);
  DWORD type = REG_NONE;
  DWORD size = 0;
  bool read = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ);
  if (read) {
    std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
    DWORD room = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    read = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                            reinterpret_cast<BYTE*>(&data[0]), &room) == ERROR_SUCCESS;
    text = data.c_str();
  }
  RegCloseKey(key);
  return read;
}

std::string Described(wchar_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return "'" + Utf8FromWide(std::wstring(1, character)) + "' (" + code + ")";
}

}  // namespace

ValueForms CompareValueForms(const std::string& narrow) {
  ValueForms forms;
  forms.codePage = GetACP();
  std::wstring stored;
  forms.read = ReadStoredValue(stored);
  const std::wstring asPlugin = WideFromCodePage(narrow, CP_ACP);
  forms.asPlugin = Utf8FromWide(asPlugin);
  if (!forms.read) return forms;
  forms.stored = Utf8FromWide(stored);
  forms.differ = stored != asPlugin;
  if (!forms.differ || stored.size() != asPlugin.size()) return forms;
  // Each change once, in the order first met, with how often it occurs.
  std::vector<std::pair<std::string, int>> seen;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == asPlugin[i]) continue;
    const std::string change = Described(stored[i]) + " became " + Described(asPlugin[i]);
    auto it = std::find_if(seen.begin(), seen.end(),
                           [&change](const auto& entry) { return entry.first == change; });
    if (it == seen.end()) {
      seen.emplace_back(change, 1);
    } else {
      ++it->second;
    }
  }
  for (const auto& entry : seen) {
    forms.changes.push_back(entry.second == 1 ? entry.first
                                              : entry.first + ", " + std::to_string(entry.second) +
                                                    " times");
  }
  return forms;
}

}  // namespace probe
