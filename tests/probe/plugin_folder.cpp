#include "plugin_folder.h"

#include <windows.h>

#include <algorithm>

#include "probe_test_paths.h"
#include "tools/probe/shared/unicode_text.h"

namespace {

void EmptyFolder(const std::string& folder) {
  for (const std::string& name : FolderListing(folder)) {
    const std::wstring path = probe::WideFromUtf8(folder + "\\" + name);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
  }
}

}  // namespace

std::string MakePluginFolder(const std::string& name) {
  const std::string root = PROBE_TEST_SCRATCH_ROOT;
  CreateDirectoryW(probe::WideFromUtf8(root).c_str(), nullptr);
  const std::string folder = root + "\\" + name;
  CreateDirectoryW(probe::WideFromUtf8(folder).c_str(), nullptr);
  EmptyFolder(folder);
  CopyFileW(probe::WideFromUtf8(ProbeProgram()).c_str(), probe::WideFromUtf8(folder + "\\trackir-probe.exe").c_str(), FALSE);
  CopyFileW(probe::WideFromUtf8(ReleasePlugin()).c_str(), probe::WideFromUtf8(folder + "\\TrackIRPlugin.dll").c_str(), FALSE);
  return folder;
}

std::string FileBytes(const std::string& path) {
  const HANDLE file = CreateFileW(probe::WideFromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesW(probe::WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(probe::WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::vector<std::string> FolderListing(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(probe::WideFromUtf8(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(probe::Utf8FromWide(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}
