// A plugin DLL loaded the way the host loads it: by path, with its five exported
// functions looked up by name and its type and version checked before any object exists.
#ifndef TOOLS_PROBE_SHARED_PLUGIN_LIBRARY_H
#define TOOLS_PROBE_SHARED_PLUGIN_LIBRARY_H

#include <windows.h>

#include <string>

namespace probe {

// The kind of plugin this probe drives.
constexpr int kDrivenPluginType = 3;
constexpr int kDrivenPluginVersion = 1;

class PluginLibrary {
 public:
  PluginLibrary() = default;
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // Loads the DLL and checks that it is a plugin of the driven type and version;
  // false, with the reason in words, otherwise.
  bool Open(const std::string& requestedPath, std::string& error);

  const std::string& Path() const { return path_; }
  const char* Name() const { return name_; }
  int Type() const { return type_; }
  int Version() const { return version_; }

  // The PluginObject handle, as the host holds it.
  void* CreateObject() const { return create_(); }
  void DestroyObject(void* handle) const { destroy_(handle); }

 private:
  HMODULE module_ = nullptr;
  std::string path_;
  const char* name_ = "";
  int type_ = 0;
  int version_ = 0;
  void* (*create_)() = nullptr;
  void (*destroy_)(void*) = nullptr;
};

// TrackIRPlugin.dll in the folder of the running program.
std::string DefaultPluginPath();

}  // namespace probe

#endif
