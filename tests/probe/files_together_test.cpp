// Files written together: all or nothing, an identical file left alone, another file
// replaced only when asked, and nothing left behind under a temporary name.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/windows/import_patch.h"
#include "tools/probe/shared/files_together.h"

namespace {

namespace fs = std::filesystem;
using probe::FileFate;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct TogetherCase {
  std::string name;
  std::vector<std::string> before;  // each file's bytes beforehand; "-": none
  bool replace;
  bool secondUnwritable;            // the second file's folder does not exist
  bool done;
  std::vector<FileFate> fates;
  bool firstLocked = false;         // the first file is open, shared with no one, meanwhile
  bool secondNotPlaced = false;     // putting the second file in place fails
};

// The file calls the writing makes, watched (and one failed) through this program's own
// imports while a Watch exists.
class Watch {
 public:
  explicit Watch(std::wstring failPlacing) {
    failPlacing_ = std::move(failPlacing);
    flushes_ = 0;
    flushesAtFirstPlacement_ = -1;
    const HMODULE self = GetModuleHandleW(nullptr);
    flush_ = reinterpret_cast<decltype(flush_)>(
        PatchImport(self, "KERNEL32.dll", "FlushFileBuffers", reinterpret_cast<void*>(&Flush)));
    move_ = reinterpret_cast<decltype(move_)>(
        PatchImport(self, "KERNEL32.dll", "MoveFileExW", reinterpret_cast<void*>(&Move)));
  }
  ~Watch() {
    const HMODULE self = GetModuleHandleW(nullptr);
    PatchImport(self, "KERNEL32.dll", "FlushFileBuffers", reinterpret_cast<void*>(flush_));
    PatchImport(self, "KERNEL32.dll", "MoveFileExW", reinterpret_cast<void*>(move_));
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  bool Watching() const { return flush_ != nullptr && move_ != nullptr; }
  // How many files were flushed when the first was put in place; -1 when none was.
  static int FlushesAtFirstPlacement() { return flushesAtFirstPlacement_; }

 private:
  static BOOL WINAPI Flush(HANDLE file) {
    ++flushes_;
    return flush_(file);
  }
  // A move from a temporary name puts a file in place.
  static BOOL WINAPI Move(LPCWSTR from, LPCWSTR to, DWORD flags) {
    if (std::wstring(from).find(L".partial-") != std::wstring::npos) {
      if (flushesAtFirstPlacement_ < 0) flushesAtFirstPlacement_ = flushes_;
      if (to == failPlacing_) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
      }
    }
    return move_(from, to, flags);
  }
  static inline BOOL(WINAPI* flush_)(HANDLE) = nullptr;
  static inline BOOL(WINAPI* move_)(LPCWSTR, LPCWSTR, DWORD) = nullptr;
  static inline std::wstring failPlacing_;
  static inline int flushes_ = 0;
  static inline int flushesAtFirstPlacement_ = -1;
};

void PrintTo(const TogetherCase& c, std::ostream* out) { *out << c.name; }

class FilesTogetherTest : public ::testing::TestWithParam<TogetherCase> {};

TEST_P(FilesTogetherTest, AllOrNothing) {
  const TogetherCase& c = GetParam();
  const fs::path folder = fs::temp_directory_path() / ("files_together_" + c.name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::vector<fs::path> paths = {
      folder / "one.txt", (c.secondUnwritable ? folder / "missing" : folder) / "two.txt"};
  const std::vector<std::string> bytes = {"new one", std::string("new\0two", 7)};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (c.before[i] != "-") Write(paths[i], c.before[i]);
  }

  const HANDLE lock = c.firstLocked ? CreateFileW(paths[0].c_str(), GENERIC_READ, 0, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                    : INVALID_HANDLE_VALUE;
  ASSERT_EQ(lock != INVALID_HANDLE_VALUE, c.firstLocked);
  probe::FilesWritten written;
  {
    const Watch watch(c.secondNotPlaced ? paths[1].wstring() : L"");
    ASSERT_TRUE(watch.Watching());
    written = probe::WriteFilesTogether(
        {{paths[0].u8string(), bytes[0]}, {paths[1].u8string(), bytes[1]}}, c.replace);
  }
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  // Each file written is on disk before any is put in place.
  if (Watch::FlushesAtFirstPlacement() >= 0) {
    const auto toWrite = std::count_if(written.fates.begin(), written.fates.end(), [](FileFate f) {
      return f == FileFate::kWritten || f == FileFate::kReplaced;
    });
    EXPECT_EQ(Watch::FlushesAtFirstPlacement(), toWrite);
  }

  EXPECT_EQ(written.done, c.done) << written.problem;
  EXPECT_EQ(written.fates, c.fates);
  EXPECT_EQ(written.problem.empty(), c.done) << written.problem;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (c.done) {
      EXPECT_EQ(Read(paths[i]), bytes[i]) << paths[i];
    } else if (c.before[i] == "-") {
      EXPECT_FALSE(fs::exists(paths[i])) << paths[i];
    } else {
      EXPECT_EQ(Read(paths[i]), c.before[i]) << paths[i];
    }
  }
  // Nothing left under another name.
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++entries;
  }
  std::size_t expected = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (c.secondUnwritable && i == 1) continue;
    expected += c.done || c.before[i] != "-" ? 1 : 0;
  }
  EXPECT_EQ(entries, expected);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilesTogetherTest,
    ::testing::Values(
        TogetherCase{"fresh", {"-", "-"}, false, false, true, {FileFate::kWritten, FileFate::kWritten}},
        TogetherCase{"already_there",
                     {"new one", std::string("new\0two", 7)},
                     false,
                     false,
                     true,
                     {FileFate::kAlreadyThere, FileFate::kAlreadyThere}},
        TogetherCase{"other_bytes_kept", {"-", "old two"}, false, false, false,
                     {FileFate::kWritten, FileFate::kKept}},
        TogetherCase{"other_bytes_replaced", {"old one", "-"}, true, false, true,
                     {FileFate::kReplaced, FileFate::kWritten}},
        // The first would be replaced, but the second cannot be written: the first stays.
        TogetherCase{"second_unwritable", {"old one", "-"}, true, true, false,
                     {FileFate::kReplaced, FileFate::kWritten}},
        // An existing file that cannot be read is not taken for none.
        TogetherCase{"first_unreadable", {"old one", "-"}, true, false, false, {}, true},
        // The first is in place and the second set aside when the second cannot be put in
        // place: both are put back.
        TogetherCase{"second_not_placed", {"old one", "old two"}, true, false, false,
                     {FileFate::kReplaced, FileFate::kReplaced}, false, true}),
    [](const ::testing::TestParamInfo<TogetherCase>& info) { return info.param.name; });

}  // namespace
