// Writes a set of files so that either all of them end up with the new bytes or none is
// touched: each is written under a temporary name first and put in place only when all
// were written. A file that already holds the same bytes is left as it is; one that
// holds other bytes is replaced only when asked.
#ifndef TOOLS_PROBE_SHARED_FILES_TOGETHER_H
#define TOOLS_PROBE_SHARED_FILES_TOGETHER_H

#include <string>
#include <vector>

namespace probe {

struct FileToWrite {
  std::string path;  // UTF-8
  std::string bytes;
};

enum class FileFate {
  kWritten,       // it did not exist
  kAlreadyThere,  // it held these bytes already
  kReplaced,      // it held other bytes, and replacing was asked for
  kKept,          // it holds other bytes, which were not replaced (nothing was written)
};

struct FilesWritten {
  bool done = false;             // every file holds its bytes now
  std::vector<FileFate> fates;   // one per file
  std::string problem;           // when not done: what went wrong; nothing was changed
};

FilesWritten WriteFilesTogether(const std::vector<FileToWrite>& files, bool replace);

}  // namespace probe

#endif
