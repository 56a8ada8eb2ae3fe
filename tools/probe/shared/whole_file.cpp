#include "tools/probe/shared/whole_file.h"

#include <windows.h>

#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

WholeFile ReadWholeFile(const std::string& path, std::uint64_t largest) {
  WholeFile file;
  const HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    file.error = GetLastError();
    file.read = file.error == ERROR_FILE_NOT_FOUND || file.error == ERROR_PATH_NOT_FOUND
                    ? WholeFile::Read::kMissing
                    : WholeFile::Read::kFailed;
    return file;
  }
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(handle, &size)) {
    file.error = GetLastError();
  } else if (static_cast<std::uint64_t>(size.QuadPart) > largest) {
    file.size = static_cast<std::uint64_t>(size.QuadPart);
    file.read = WholeFile::Read::kTooLarge;
  } else {
    file.size = static_cast<std::uint64_t>(size.QuadPart);
    file.bytes.resize(static_cast<std::size_t>(file.size));
    DWORD got = 0;
    if (file.bytes.empty()) {
      file.read = WholeFile::Read::kRead;
    } else if (!ReadFile(handle, file.bytes.data(), static_cast<DWORD>(file.bytes.size()), &got,
                         nullptr)) {
      file.error = GetLastError();
      file.bytes.clear();
    } else if (got != file.bytes.size()) {
      file.read = WholeFile::Read::kCutShort;
      file.got = got;
      file.bytes.clear();
    } else {
      file.read = WholeFile::Read::kRead;
    }
  }
  CloseHandle(handle);
  return file;
}

std::string UnreadWords(const WholeFile& file, const std::string& tooLargeFor) {
  switch (file.read) {
    case WholeFile::Read::kRead:
      return "";
    case WholeFile::Read::kTooLarge:
      return "is " + std::to_string(file.size) + " bytes, too large to be " + tooLargeFor;
    case WholeFile::Read::kCutShort:
      return "gave only " + std::to_string(file.got) + " of its " + std::to_string(file.size) +
             " bytes when read (it changed while the probe read it)";
    case WholeFile::Read::kMissing:
    case WholeFile::Read::kFailed:
      break;
  }
  return "could not be read (" + DescribeWindowsError(file.error) + ")";
}

}  // namespace probe
