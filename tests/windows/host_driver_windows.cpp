// The Windows host driver, for test programs built by MinGW's g++ that drive the release
// DLL built for Microsoft's C++ ABI. Operations go through the virtual table by
// Microsoft slot index, never through the interface classes; the registry is Wine's
// real one in the test run's own prefix; the loader is the system's. The plugin's
// imports of LoadLibraryA and FreeLibrary are watched to count the client libraries it
// holds.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "client_registry_names.h"
#include "host_driver.h"
#include "import_patch.h"
#include "test_environment.h"
#include "tools/msvc_host/msvc_plugin_calls.h"

namespace {

int librariesHeld = 0;

HMODULE WINAPI CountingLoadLibraryA(LPCSTR path) {
  HMODULE library = LoadLibraryA(path);
  if (library != nullptr) ++librariesHeld;
  return library;
}

BOOL WINAPI CountingFreeLibrary(HMODULE library) {
  const BOOL released = FreeLibrary(library);
  if (released) --librariesHeld;
  return released;
}

// Each load of the module brings a fresh import table, so this runs before every
// operation that may load or release a client.
void WatchPluginLoader() {
  HMODULE plugin = GetModuleHandleA(TRACKIR_PLUGIN_FILE_NAME);
  if (plugin == nullptr) return;
  PatchImport(plugin, "KERNEL32.dll", "LoadLibraryA", reinterpret_cast<void*>(&CountingLoadLibraryA));
  PatchImport(plugin, "KERNEL32.dll", "FreeLibrary", reinterpret_cast<void*>(&CountingFreeLibrary));
}

}  // namespace

std::string PluginModulePath() { return TRACKIR_PLUGIN_DLL_PATH; }

std::string SimClientFolder(const std::string& variant) {
  return std::string(TRACKIR_SIM_CLIENT_ROOT) + "\\" + variant;
}

std::string SimClientLibraryPath(const std::string& variant) {
  return SimClientFolder(variant) + "\\NPClient64.dll";
}

int LibrariesHeldByLoader() { return librariesHeld; }

void HostDriver::BeginPlugin(PluginHandle plugin) {
  WatchPluginLoader();
  msvc_host::CallVoid(plugin, msvc_host::kBeginPlugin);
}

void HostDriver::EndPlugin(PluginHandle plugin) {
  WatchPluginLoader();
  msvc_host::CallVoid(plugin, msvc_host::kEndPlugin);
}

void HostDriver::EnterActive(PluginHandle plugin) {
  msvc_host::CallVoid(plugin, msvc_host::kEnterActive);
}

void HostDriver::ExitActive(PluginHandle plugin) {
  msvc_host::CallVoid(plugin, msvc_host::kExitActive);
}

bool HostDriver::WantsViewInfo(PluginHandle plugin) {
  return msvc_host::CallBool(plugin, msvc_host::kWantsViewInfo);
}

void HostDriver::UpdateViewInfo(PluginHandle plugin, void* windowHandle) {
  msvc_host::ViewInfoRecord info{};
  info.windowHandle = windowHandle;
  msvc_host::UpdateViewInfo(plugin, info);
}

bool HostDriver::ProvidesInputs(PluginHandle plugin) {
  return msvc_host::CallBool(plugin, msvc_host::kProvidesInputs);
}

void HostDriver::UpdateInputs(PluginHandle plugin, double elapsedTime) {
  msvc_host::UpdateInputs(plugin, elapsedTime);
}

void HostDriver::EnableInputs(PluginHandle plugin) {
  msvc_host::CallVoid(plugin, msvc_host::kEnableInputs);
}

void HostDriver::DisableInputs(PluginHandle plugin) {
  msvc_host::CallVoid(plugin, msvc_host::kDisableInputs);
}

bool HostDriver::ReadControl(PluginHandle plugin, const char* name, double& value) {
  return msvc_host::ReadControl(plugin, name, value);
}

bool HostDriver::HostQueryA(PluginHandle plugin) {
  return msvc_host::CallBool(plugin, msvc_host::kHostQueryA);
}

bool HostDriver::HostQueryB(PluginHandle plugin) {
  return msvc_host::CallBool(plugin, msvc_host::kHostQueryB);
}

bool HostDriver::HostQueryC(PluginHandle plugin) {
  return msvc_host::CallBool(plugin, msvc_host::kHostQueryC);
}

int HostDriver::HostIntegerQuery(PluginHandle plugin) {
  return msvc_host::CallInt(plugin, msvc_host::kHostIntegerQuery);
}

void HostDriver::HostNotices(PluginHandle plugin) {
  for (msvc_host::Slot slot : {msvc_host::kHostNoticeA, msvc_host::kHostNoticeB,
                               msvc_host::kHostNoticeC, msvc_host::kHostNoticeD,
                               msvc_host::kHostNoticeE, msvc_host::kHostNoticeF,
                               msvc_host::kHostNoticeG}) {
    msvc_host::CallVoid(plugin, slot);
  }
}

void HostDriver::SetClientPathValue(const std::string& bytes, RegistryType type) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kClientKeyName, 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot create the client's registry key";
    return;
  }
  // For a string type whose last byte is not NUL, the registry also stores the byte after
  // the given ones when that byte is NUL (as std::string's terminator is). A non-NUL byte
  // there keeps the value exactly as given.
  std::string data = bytes;
  data.push_back('\x01');
  if (RegSetValueExA(key, kClientValueName, 0, static_cast<DWORD>(type),
                     reinterpret_cast<const BYTE*>(data.data()),
                     static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot write the client's registry value";
  }
  RegCloseKey(key);
}

void HostDriver::SetClientKeyWithoutValue() {
  RemoveClientKey();
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kClientKeyName, 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot create the client's registry key";
    return;
  }
  RegCloseKey(key);
}

void HostDriver::RemoveClientKey() {
  const LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, kClientKeyName);
  if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
    ADD_FAILURE() << "cannot remove the client's registry key (error " << result << ")";
  }
}
