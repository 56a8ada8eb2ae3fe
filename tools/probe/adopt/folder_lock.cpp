#include "tools/probe/adopt/folder_lock.h"

#include <windows.h>

#include <cstdio>

#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

std::string NowUtc() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u UTC", static_cast<unsigned>(now.wHour),
                static_cast<unsigned>(now.wMinute), static_cast<unsigned>(now.wSecond));
  return text;
}

// What the holder wrote in the lock file; readable while it holds it.
std::string HolderWords(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "another trackir-probe run";
  char text[256] = {};
  DWORD read = 0;
  ReadFile(file, text, sizeof text - 1, &read, nullptr);
  CloseHandle(file);
  return read > 0 ? std::string(text, read) : "another trackir-probe run";
}

}  // namespace

FolderLock::~FolderLock() {
  if (file_ != nullptr) CloseHandle(file_);
}

FolderLock::Taken FolderLock::Take(const std::string& folder, const std::string& command,
                                   std::string& holder) {
  const std::wstring path = WideFromUtf8(folder + "\\" + kFolderLockName);
  // Others may read who holds it, and nothing more; the file goes when the handle closes.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION) {
      holder = "the lock file could not be made (" + DescribeWindowsError(error) + ")";
      return Taken::kNoLock;
    }
    holder = HolderWords(path);
    return Taken::kHeld;
  }
  const std::string words = "process " + std::to_string(GetCurrentProcessId()) +
                            ", trackir-probe " + command + ", since " + NowUtc();
  DWORD written = 0;
  SetEndOfFile(file);
  WriteFile(file, words.data(), static_cast<DWORD>(words.size()), &written, nullptr);
  FlushFileBuffers(file);
  file_ = file;
  return Taken::kTaken;
}

}  // namespace probe
