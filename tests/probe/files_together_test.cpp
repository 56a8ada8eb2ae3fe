// Files written together: all or nothing, an identical file left alone, another file
// replaced only when asked, and nothing left behind under a temporary name.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

  const probe::FilesWritten written = probe::WriteFilesTogether(
      {{paths[0].u8string(), bytes[0]}, {paths[1].u8string(), bytes[1]}}, c.replace);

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
                     {FileFate::kReplaced, FileFate::kWritten}}),
    [](const ::testing::TestParamInfo<TogetherCase>& info) { return info.param.name; });

}  // namespace
