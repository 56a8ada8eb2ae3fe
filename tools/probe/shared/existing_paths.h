// Whether a path names a file or a folder, asked of the file system before it is opened.
#ifndef TOOLS_PROBE_SHARED_EXISTING_PATHS_H
#define TOOLS_PROBE_SHARED_EXISTING_PATHS_H

#include <string>

namespace probe {

// A path in the ANSI code page, asked through the narrow calls: as the plugin, which
// reads the client's folder that way, would find it.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// A path of the probe's own files, in UTF-8, asked through the wide calls: a folder
// named in any characters is the folder asked about.
bool Utf8FileExists(const std::string& path);

}  // namespace probe

#endif
