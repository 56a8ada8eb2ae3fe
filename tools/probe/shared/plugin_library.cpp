#include "tools/probe/shared/plugin_library.h"

#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The file's full path, so that the loader takes exactly that file and not one of the
// same name from its search order.
std::string FullPath(const std::string& path) {
  wchar_t full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameW(WideFromUtf8(path).c_str(), MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? Utf8FromWide(std::wstring(full, length)) : path;
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

PluginLibrary::~PluginLibrary() {
  if (module_ != nullptr) FreeLibrary(module_);
}

bool PluginLibrary::Open(const std::string& requestedPath, std::string& error) {
  const std::string path = FullPath(requestedPath);
  path_ = path;
  if (!IsFile(path)) {
    error = "there is no file '" + path + "'";
    return false;
  }
  const std::wstring widePath = WideFromUtf8(path);
  module_ = LoadLibraryW(widePath.c_str());
  if (module_ == nullptr) {
    // Read before the words are built: building them may set another error.
    const DWORD failure = GetLastError();
    error = "'" + path + "' could not be loaded as a 64-bit DLL (" + DescribeWindowsError(failure) +
            ")";
    return false;
  }
  create_ = Export<void* (*)()>(module_, "CreatePluginObject");
  destroy_ = Export<void (*)(void*)>(module_, "DestroyPluginObject");
  const auto getName = Export<const char* (*)()>(module_, "GetPluginName");
  const auto getType = Export<int (*)()>(module_, "GetPluginType");
  const auto getVersion = Export<int (*)()>(module_, "GetPluginVersion");

  // A table, so the message names every export that is missing.
  const struct {
    const char* name;
    bool present;
  } exports[] = {
      {"CreatePluginObject", create_ != nullptr},  {"DestroyPluginObject", destroy_ != nullptr},
      {"GetPluginName", getName != nullptr},       {"GetPluginType", getType != nullptr},
      {"GetPluginVersion", getVersion != nullptr},
  };
  std::string missing;
  for (const auto& entry : exports) {
    if (!entry.present) missing += std::string(missing.empty() ? "" : ", ") + entry.name;
  }
  if (!missing.empty()) {
    error = "'" + path + "' is not a plugin: it does not export " + missing;
    return false;
  }

  const char* name = getName();
  name_ = name != nullptr ? name : "";
  type_ = getType();
  version_ = getVersion();
  if (type_ != kDrivenPluginType || version_ != kDrivenPluginVersion) {
    error = "'" + path + "' (\"" + name_ + "\") is a plugin of type " + std::to_string(type_) +
            ", version " + std::to_string(version_) + "; this probe drives type " +
            std::to_string(kDrivenPluginType) + ", version " +
            std::to_string(kDrivenPluginVersion) + " only";
    return false;
  }
  return true;
}

std::string DefaultPluginPath() {
  // Room for the longest path Windows takes: a folder past MAX_PATH would be cut short.
  std::wstring program(32768, L'\0');
  program.resize(GetModuleFileNameW(nullptr, &program[0], static_cast<DWORD>(program.size())));
  return FolderOf(Utf8FromWide(program)) + "\\TrackIRPlugin.dll";
}

}  // namespace probe
