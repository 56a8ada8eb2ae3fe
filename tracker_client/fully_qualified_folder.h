// Whether a folder text names one folder by itself. Any other form (empty, relative,
// "Z:tmp", or one that starts with a single separator and so takes the current drive)
// would make the loader look for the library through its search order: the host's
// program folder, the working folder, the PATH folders.
#ifndef TRACKER_CLIENT_FULLY_QUALIFIED_FOLDER_H
#define TRACKER_CLIENT_FULLY_QUALIFIED_FOLDER_H

constexpr bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// A drive letter, a colon and a separator ("C:\", "C:/"), or two leading backslashes
// ("\\server\share", "\\?\C:\").
constexpr bool IsFullyQualifiedFolder(const char* folder) {
  return (IsDriveLetter(folder[0]) && folder[1] == ':' && IsPathSeparator(folder[2])) ||
         (folder[0] == '\\' && folder[1] == '\\');
}

#endif
