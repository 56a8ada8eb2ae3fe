#include "tools/probe/shared/file_calls.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>

#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

unsigned long MoveFileUtf8(const std::string& from, const std::string& to, unsigned long flags) {
  // Converted first, so that no temporary is destroyed between the call and its error.
  const std::wstring wideFrom = WideFromUtf8(from);
  const std::wstring wideTo = WideFromUtf8(to);
  if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), flags)) return ERROR_SUCCESS;
  return GetLastError();
}

unsigned long DeleteFileUtf8(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  if (DeleteFileW(wide.c_str())) return ERROR_SUCCESS;
  return GetLastError();
}

FileWrite WriteWholeFile(const std::string& path, const std::string& bytes, bool mustBeNew) {
  FileWrite write;
  write.size = bytes.size();
  const std::wstring wide = WideFromUtf8(path);
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr,
                                  mustBeNew ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    write.error = GetLastError();
    return write;
  }
  DWORD written = 0;
  if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    write.error = GetLastError();
  } else if (written == bytes.size() && !FlushFileBuffers(file)) {
    write.error = GetLastError();
  }
  write.written = written;
  write.done = write.error == ERROR_SUCCESS && written == bytes.size();
  CloseHandle(file);
  if (!write.done) DeleteFileW(wide.c_str());
  return write;
}

std::string FailedWriteWords(const FileWrite& write) {
  if (write.error != ERROR_SUCCESS) return DescribeWindowsError(write.error);
  return "only " + std::to_string(write.written) + " of its " + std::to_string(write.size) +
         " bytes were written (is the disk full?)";
}

std::FILE* OpenFileStream(const std::string& path, const char* mode, std::string& why) {
  const bool writing = std::strchr(mode, 'w') != nullptr;
  const std::wstring wide = WideFromUtf8(path);
  // Opened by Windows' own call rather than the C library's, so that its error is
  // Windows' for this very call, not the C library's errno for it.
  const HANDLE file = CreateFileW(wide.c_str(), writing ? GENERIC_WRITE : GENERIC_READ,
                                  writing ? 0 : FILE_SHARE_READ, nullptr,
                                  writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    why = DescribeWindowsError(error);
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file),
                                         (writing ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
  if (descriptor == -1) {
    CloseHandle(file);
    why = "opened, but the C library could not take it (too many files open)";
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, mode);
  if (stream == nullptr) {
    _close(descriptor);
    why = "opened, but the C library could not take it (out of memory)";
  }
  return stream;
}

}  // namespace probe
