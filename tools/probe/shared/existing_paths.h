// Whether a path names a file or a folder, asked of the file system before it is opened.
#ifndef TOOLS_PROBE_SHARED_EXISTING_PATHS_H
#define TOOLS_PROBE_SHARED_EXISTING_PATHS_H

#include <string>

namespace probe {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

}  // namespace probe

#endif
