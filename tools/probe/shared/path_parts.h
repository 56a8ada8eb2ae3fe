// A path's folder and its last part, split at its last separator ('\' or '/').
#ifndef TOOLS_PROBE_SHARED_PATH_PARTS_H
#define TOOLS_PROBE_SHARED_PATH_PARTS_H

#include <string>

namespace probe {

// The part after the last separator: the whole path when it has none.
std::string FileName(const std::string& path);

// The part before the last separator: "." when it has none.
std::string FolderOf(const std::string& path);

}  // namespace probe

#endif
