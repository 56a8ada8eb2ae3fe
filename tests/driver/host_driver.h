// Drives the plugin module as the host application does, and stages its surroundings:
// the registry value that names the client's folder, and the simulated client itself.
// Behaviour tests use only this class, so the same cases run against the native module
// and, through another implementation of it, against the Windows DLL.
#ifndef TESTS_DRIVER_HOST_DRIVER_H
#define TESTS_DRIVER_HOST_DRIVER_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "dynamic_library.h"
#include "sim_client_remote.h"

// The PluginObject handle the module returned; opaque to tests.
using PluginHandle = void*;

// Registry value types, with their Windows numbers.
enum class RegistryType : std::uint32_t {
  kString = 1,
  kExpandString = 2,
  kBinary = 3,
  kDword = 4,
  kMultiString = 7,
};

class HostDriver {
 public:
  // Loads a fresh copy of the module and removes the client's registry key.
  HostDriver();
  ~HostDriver();
  HostDriver(const HostDriver&) = delete;
  HostDriver& operator=(const HostDriver&) = delete;

  // Unloads and loads the module again: its module-level state starts from zero.
  void ReloadModule();

  // Exported functions.
  PluginHandle Create();
  void Destroy(PluginHandle plugin);
  const char* Name();
  int Type();
  int Version();

  // Interface operations.
  void BeginPlugin(PluginHandle plugin);
  void EndPlugin(PluginHandle plugin);
  void EnterActive(PluginHandle plugin);
  void ExitActive(PluginHandle plugin);
  bool WantsViewInfo(PluginHandle plugin);
  void UpdateViewInfo(PluginHandle plugin, void* windowHandle);
  bool ProvidesInputs(PluginHandle plugin);
  void UpdateInputs(PluginHandle plugin, double elapsedTime);
  void EnableInputs(PluginHandle plugin);
  void DisableInputs(PluginHandle plugin);
  bool ReadControl(PluginHandle plugin, const char* name, double& value);
  bool HostQueryA(PluginHandle plugin);
  bool HostQueryB(PluginHandle plugin);
  bool HostQueryC(PluginHandle plugin);
  int HostIntegerQuery(PluginHandle plugin);
  // HostNoticeA to HostNoticeG, in order.
  void HostNotices(PluginHandle plugin);

  // The client's registry value, stored exactly as given (no terminator is added).
  void SetClientPathValue(const std::string& bytes, RegistryType type = RegistryType::kString);
  // The key without its value.
  void SetClientKeyWithoutValue();
  void RemoveClientKey();

  // The folder of a simulated client variant ("full", "without_NP_GetData", ...), in the
  // form the registry value holds it, without a terminator.
  std::string ClientFolder(const std::string& variant) const;
  // The folder holding the variants' folders, as this test program's own file calls
  // name it (to make it the working folder, say).
  std::string ClientRoot() const;
  // The variant's control interface; loaded on first use and shared with the plugin.
  SimClientRemote& Client(const std::string& variant = "full");

  // Client libraries the plugin has loaded and not released since this driver was made.
  int ClientLoadsHeld() const;

 private:
  void LoadModule();
  void UnloadModule();

  DynamicLibrary module_;
  void* (*create_)() = nullptr;
  void (*destroy_)(void*) = nullptr;
  const char* (*name_)() = nullptr;
  int (*type_)() = nullptr;
  int (*version_)() = nullptr;
  std::map<std::string, std::unique_ptr<SimClientRemote>> clients_;
  int heldAtStart_ = 0;
};

#endif
