// The probe's calls on its own files, by UTF-8 path through the wide calls, each with the
// error the failed call set. That error is read as the very next thing after the call:
// a string built or destroyed, a handle closed, a wide conversion or another file call in
// between may each set another, and the message would then give a later call's reason
// (or "error 0") for the failure. A call that answers success but does less than asked
// (a short write) sets no error at all, and is told in words of its own.
#ifndef TOOLS_PROBE_SHARED_FILE_CALLS_H
#define TOOLS_PROBE_SHARED_FILE_CALLS_H

#include <cstdio>
#include <string>

namespace probe {

// 0 when the file was moved (flags: MoveFileExW's) or deleted, else the error that call set.
unsigned long MoveFileUtf8(const std::string& from, const std::string& to, unsigned long flags);
unsigned long DeleteFileUtf8(const std::string& path);

// One whole file written: done, or the error the failed call set, or (error 0) a write
// that took fewer bytes than it was given.
struct FileWrite {
  bool done = false;
  unsigned long error = 0;
  unsigned long long written = 0;
  unsigned long long size = 0;
};

// bytes as the file at path, on the disk before it is closed; an existing file there is
// an error when mustBeNew, else replaced. What it made is removed when it fails.
FileWrite WriteWholeFile(const std::string& path, const std::string& bytes, bool mustBeNew);

// Why a write failed: "error 112: ..." or "only 100 of its 4096 bytes were written (is the
// disk full?)".
std::string FailedWriteWords(const FileWrite& write);

// A C stream on the file at path ("rb": an existing one; "wb": a new one, replacing any),
// or null with why in words ("error 5: Access is denied").
std::FILE* OpenFileStream(const std::string& path, const char* mode, std::string& why);

}  // namespace probe

#endif
