#include "tools/probe/shared/existing_paths.h"

#include <windows.h>

#include "tools/probe/shared/unicode_text.h"

namespace probe {

namespace {

// Whether the attributes name something, and a folder if wanted, or a file.
bool Names(DWORD attributes, bool folder) {
  return attributes != INVALID_FILE_ATTRIBUTES &&
         ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

}  // namespace

bool FileExists(const std::string& path) { return Names(GetFileAttributesA(path.c_str()), false); }

bool FolderExists(const std::string& path) { return Names(GetFileAttributesA(path.c_str()), true); }

bool Utf8FileExists(const std::string& path) {
  return Names(GetFileAttributesW(WideFromUtf8(path).c_str()), false);
}

}  // namespace probe
