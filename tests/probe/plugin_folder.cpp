#include "plugin_folder.h"

#include <windows.h>

#include <algorithm>

#include "probe_test_paths.h"

namespace {

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size())) -
      1));
  return wide;
}

std::string Utf8(const std::wstring& text) {
  std::string utf8(text.size() * 4 + 1, '\0');
  utf8.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &utf8[0],
                                                           static_cast<int>(utf8.size()), nullptr,
                                                           nullptr) -
                                       1));
  return utf8;
}

void EmptyFolder(const std::string& folder) {
  for (const std::string& name : FolderListing(folder)) {
    const std::wstring path = Wide(folder + "\\" + name);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
  }
}

}  // namespace

std::string MakePluginFolder(const std::string& name) {
  const std::string root = PROBE_TEST_SCRATCH_ROOT;
  CreateDirectoryW(Wide(root).c_str(), nullptr);
  const std::string folder = root + "\\" + name;
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  EmptyFolder(folder);
  CopyFileW(Wide(ProbeProgram()).c_str(), Wide(folder + "\\trackir-probe.exe").c_str(), FALSE);
  CopyFileW(Wide(ReleasePlugin()).c_str(), Wide(folder + "\\TrackIRPlugin.dll").c_str(), FALSE);
  return folder;
}

std::string FileBytes(const std::string& path) {
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ,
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
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::vector<std::string> FolderListing(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(Wide(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}
