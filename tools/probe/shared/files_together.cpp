#include "tools/probe/shared/files_together.h"

#include <windows.h>

#include "tools/probe/shared/file_calls.h"
#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

enum class Existing { kNone, kSame, kOther, kUnreadable };

// Reads the whole file if its size is that of bytes.
Existing CompareExisting(const std::wstring& path, const std::string& bytes, DWORD& error) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Existing::kNone
                                                                          : Existing::kUnreadable;
  }
  LARGE_INTEGER size = {};
  Existing found = Existing::kOther;
  if (!GetFileSizeEx(file, &size)) {
    error = GetLastError();
    found = Existing::kUnreadable;
  } else if (static_cast<unsigned long long>(size.QuadPart) == bytes.size()) {
    std::string held(bytes.size(), '\0');
    DWORD read = 0;
    if (!ReadFile(file, &held[0], static_cast<DWORD>(held.size()), &read, nullptr)) {
      error = GetLastError();
      found = Existing::kUnreadable;
    } else if (read == held.size() && held == bytes) {
      found = Existing::kSame;
    }
  }
  CloseHandle(file);
  return found;
}

struct Pending {
  std::wstring path;
  std::wstring temporary;  // empty: nothing to write
  std::wstring previous;   // where the replaced file waits until all are in place
  bool placed = false;
  bool setAside = false;
};

std::wstring WithSuffix(const std::wstring& path, const wchar_t* what) {
  return path + L"." + what + L"-" + std::to_wstring(GetCurrentProcessId());
}

// Puts everything back as it was.
void Undo(std::vector<Pending>& pending) {
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    if (it->placed) DeleteFileW(it->path.c_str());
    if (it->setAside) MoveFileExW(it->previous.c_str(), it->path.c_str(), 0);
    if (!it->temporary.empty()) DeleteFileW(it->temporary.c_str());
  }
}

FilesWritten Failed(std::vector<Pending>& pending, std::vector<FileFate> fates,
                    const std::string& problem) {
  Undo(pending);
  return {false, std::move(fates), problem};
}

}  // namespace

FilesWritten WriteFilesTogether(const std::vector<FileToWrite>& files, bool replace) {
  std::vector<FileFate> fates;
  std::vector<Pending> pending;
  std::string kept;
  for (const FileToWrite& file : files) {
    Pending entry{WideFromUtf8(file.path), L"", L""};
    DWORD error = 0;
    switch (CompareExisting(entry.path, file.bytes, error)) {
      case Existing::kNone:
        fates.push_back(FileFate::kWritten);
        break;
      case Existing::kSame:
        fates.push_back(FileFate::kAlreadyThere);
        break;
      case Existing::kOther:
        fates.push_back(replace ? FileFate::kReplaced : FileFate::kKept);
        if (!replace) kept += (kept.empty() ? "" : ", ") + file.path;
        break;
      case Existing::kUnreadable:
        return Failed(pending, fates,
                      file.path + " exists but could not be read (" + DescribeWindowsError(error) +
                          ")");
    }
    pending.push_back(entry);
  }
  if (!kept.empty()) {
    return Failed(pending, fates, kept + " already there with other bytes");
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (fates[i] == FileFate::kAlreadyThere) continue;
    pending[i].temporary = WithSuffix(pending[i].path, L"partial");
    const FileWrite written = WriteWholeFile(Utf8FromWide(pending[i].temporary), files[i].bytes, true);
    if (!written.done) {
      pending[i].temporary.clear();
      return Failed(pending, fates,
                    "could not write " + files[i].path + " (" + FailedWriteWords(written) + ")");
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    Pending& entry = pending[i];
    if (entry.temporary.empty()) continue;
    if (fates[i] == FileFate::kReplaced) {
      entry.previous = WithSuffix(entry.path, L"previous");
      if (!MoveFileExW(entry.path.c_str(), entry.previous.c_str(), 0)) {
        const DWORD error = GetLastError();
        return Failed(pending, fates,
                      "could not replace " + files[i].path + " (" + DescribeWindowsError(error) +
                          ")");
      }
      entry.setAside = true;
    }
    if (!MoveFileExW(entry.temporary.c_str(), entry.path.c_str(), 0)) {
      const DWORD error = GetLastError();
      return Failed(pending, fates,
                    "could not put " + files[i].path + " in place (" +
                        DescribeWindowsError(error) + ")");
    }
    entry.temporary.clear();
    entry.placed = true;
  }
  for (const Pending& entry : pending) {
    if (entry.setAside) DeleteFileW(entry.previous.c_str());
  }
  return {true, fates, ""};
}

}  // namespace probe
