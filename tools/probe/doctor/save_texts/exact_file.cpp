#include "tools/probe/doctor/save_texts/exact_file.h"

#include <windows.h>

namespace probe {

bool WriteExactly(const std::string& path, const char* bytes, std::size_t length) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr) && written == length;
  const DWORD error = GetLastError();
  CloseHandle(file);
  SetLastError(error);
  return wrote;
}

}  // namespace probe
