// A file read whole into memory, by its UTF-8 path through the wide calls, with the size
// it may have: a file larger than anything the probe reads is told apart from one that
// cannot be opened.
#ifndef TOOLS_PROBE_SHARED_WHOLE_FILE_H
#define TOOLS_PROBE_SHARED_WHOLE_FILE_H

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

// Larger than any plugin DLL: the release's is a few dozen KB.
inline constexpr std::uint64_t kLargestPluginBytes = 64ull << 20;

struct WholeFile {
  // kCutShort: the read answered success with fewer bytes than the file's size (it was
  // cut short while the probe read it), which sets no error of its own.
  enum class Read { kRead, kMissing, kTooLarge, kCutShort, kFailed } read = Read::kFailed;
  std::vector<unsigned char> bytes;  // kRead: the file's bytes
  std::uint64_t size = 0;            // kRead, kTooLarge, kCutShort: the file's size
  std::uint64_t got = 0;             // kCutShort: the bytes the read gave
  unsigned long error = 0;           // kMissing, kFailed: the error the failed call set
};

WholeFile ReadWholeFile(const std::string& path, std::uint64_t largest = kLargestPluginBytes);

// Why it was not read, in words: "could not be read (error 5: ...)", "is 1073741824 bytes,
// too large to be ...", "gave only 100 of its 4096 bytes ...". Empty when it was read.
std::string UnreadWords(const WholeFile& file, const std::string& tooLargeFor);

}  // namespace probe

#endif
