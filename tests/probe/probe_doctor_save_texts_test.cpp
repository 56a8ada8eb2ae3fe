// --save-texts writes both files or neither, says when a file is already there, replaces
// one with other bytes only with --replace, and writes into the folder it was given in
// whatever characters its name has.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "case_names.h"
#include "child_process.h"
#include "client_build_constants.h"
#include "client_registry_value.h"
#include "doctor_report.h"
#include "probe_test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned char kText1Bytes[] = {CLIENT_SIGNATURE_TEXT1_BYTES};
const std::string kText1(reinterpret_cast<const char*>(kText1Bytes), sizeof kText1Bytes - 1);

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "missing";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SaveCase {
  std::string label;
  std::string folderName;      // UTF-8
  std::string text1Before;     // "": no file; "folder": a folder of that name
  bool replace;
  bool saved;
  std::string fragment;        // in the save texts line
  std::string text1After;      // "" : the client's text 1
  // When not 0, folderName is repeated to make the folder's full path this many characters
  // long, and the folder is not made first.
  std::size_t fullPathLength = 0;
};

// The folder's name: c.folderName, or as much of it repeated as makes the folder's full path
// c.fullPathLength characters.
std::string FolderName(const SaveCase& c, const fs::path& root) {
  if (c.fullPathLength == 0) return c.folderName;
  const std::size_t rootLength = fs::absolute(root).wstring().size() + 1;  // and a backslash
  std::string name;
  while (rootLength + name.size() < c.fullPathLength) name += c.folderName;
  return name.substr(0, c.fullPathLength - rootLength);
}

class ProbeDoctorSaveTextsTest : public ::testing::TestWithParam<SaveCase> {
 protected:
  void TearDown() override {
    RemoveClientKey();
    fs::remove_all(root_);
  }
  const fs::path root_ = fs::temp_directory_path() / "trackir-save-texts";
};

TEST_P(ProbeDoctorSaveTextsTest, BothOrNeither) {
  const SaveCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  fs::remove_all(root_);
  // A folder of plain letters beside, which a narrow reading of a look-alike name hits.
  fs::create_directories(root_ / "abc");
  const std::string folderName = FolderName(c, root_);
  const fs::path folder = root_ / fs::u8path(folderName);
  if (c.fullPathLength == 0) fs::create_directories(folder);
  if (c.text1Before == "folder") {
    fs::create_directories(folder / "signature_text2.txt");
  } else if (!c.text1Before.empty()) {
    std::ofstream(folder / "signature_text1.txt", std::ios::binary) << c.text1Before;
  }
  std::vector<std::string> arguments = {"doctor", "--sample-seconds", "0", "--save-texts",
                                        folder.u8string()};
  if (c.replace) arguments.push_back("--replace");
  const ProcessResult result = RunProcess(ProbeProgram(), arguments, {});

  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, c.saved ? 0u : 1u) << result.output << result.errors;
  const ReportStep* step = report.Find("save texts");
  ASSERT_NE(step, nullptr) << result.output;
  EXPECT_EQ(step->outcome, c.saved ? "ok" : "FAIL") << result.output;
  EXPECT_TRUE(HoldsWords(step->finding, c.fragment)) << step->finding;
  EXPECT_EQ(Read(folder / "signature_text1.txt"), c.text1After.empty() ? kText1 : c.text1After);
  EXPECT_EQ(fs::is_regular_file(folder / "signature_text2.txt"), c.saved);
  EXPECT_TRUE(fs::is_empty(root_ / "abc"));
  if (c.saved) {
    // The configure command names the folder in its own characters, not as escapes.
    EXPECT_TRUE(step->Says("scripts/build.sh -D")) << result.output;
    EXPECT_TRUE(step->Says("/" + folderName + "/signature_text1.txt")) << result.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeDoctorSaveTextsTest,
    ::testing::Values(
        SaveCase{"fresh", "texts", "", false, true, "text 1 written, text 2 written", ""},
        SaveCase{"already there", "texts", kText1, false, true,
                 "text 1 already there with the same bytes, text 2 written", ""},
        SaveCase{"other bytes kept", "texts", "other", false, false,
                 "already there with other bytes; what was there is as it was", "other"},
        SaveCase{"other bytes replaced", "texts", "other", true, true,
                 "text 1 replaced, text 2 written", ""},
        // The second cannot be written: the first is not written either.
        SaveCase{"second unwritable", "texts", "folder", false, false,
                 "what was there is as it was", "missing"},
        // Fullwidth letters, which the ANSI code page turns into "abc".
        SaveCase{"fullwidth folder", "\xef\xbd\x81\xef\xbd\x82\xef\xbd\x83", "", false, true,
                 "text 1 written, text 2 written", ""},
        // 260 characters leave no room for the terminator: refused before anything is made.
        SaveCase{"full path of 260 characters", "texts", "", false, false,
                 "is too long a path: 260 characters in full", "missing", 260}),
    CaseLabel());

}  // namespace
