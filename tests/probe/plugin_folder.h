// Plugin folders for the probe's file tests, made afresh under the build folder: a copy of
// the probe and of the release DLL side by side, as a user's plugin folder holds them.
// Names and paths are UTF-8; every file call is wide, so a folder may be named in any
// characters.
#ifndef TESTS_PROBE_PLUGIN_FOLDER_H
#define TESTS_PROBE_PLUGIN_FOLDER_H

#include <string>
#include <vector>

// The folder SCRATCH\name, emptied and filled anew; its full path.
std::string MakePluginFolder(const std::string& name);

// A file's bytes ("" when it cannot be read), and whether it exists.
std::string FileBytes(const std::string& path);
bool PathExists(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The names of the files in a folder, sorted.
std::vector<std::string> FolderListing(const std::string& folder);

#endif
