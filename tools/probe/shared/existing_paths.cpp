#include "tools/probe/shared/existing_paths.h"

#include <windows.h>

namespace probe {

namespace {

// Whether the path names something, and a folder if wanted, or a file.
bool PathNames(const std::string& path, bool folder) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

}  // namespace

bool FileExists(const std::string& path) { return PathNames(path, false); }

bool FolderExists(const std::string& path) { return PathNames(path, true); }

}  // namespace probe
