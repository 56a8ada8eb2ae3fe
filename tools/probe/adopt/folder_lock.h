// One adopt at a time in a plugin folder: a lock file beside the plugin, opened for
// writing with no one else allowed to write it, and gone with the process that holds it
// (deleted on close, and Windows closes a dead process's handles). It names the run that
// holds it, so that a second run can say which.
#ifndef TOOLS_PROBE_ADOPT_FOLDER_LOCK_H
#define TOOLS_PROBE_ADOPT_FOLDER_LOCK_H

#include <string>

namespace probe {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of folder (UTF-8) for this process, saying what holds it (command).
  // kHeld when another run holds it: holder then says which ("process 1234, trackir-probe
  // adopt, since 21:30:05 UTC"). kNoLock when no lock file can be made there at all (a
  // folder no one may write): no run can write there either, and the command's own steps
  // say why.
  enum class Taken { kTaken, kHeld, kNoLock };
  Taken Take(const std::string& folder, const std::string& command, std::string& holder);

 private:
  void* file_ = nullptr;
};

// The lock file's name in the plugin folder.
inline constexpr char kFolderLockName[] = "trackir-probe.lock";

}  // namespace probe

#endif
