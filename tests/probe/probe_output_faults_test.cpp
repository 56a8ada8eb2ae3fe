// What a user sees when a file the probe writes or reads cannot be (--record in a folder
// that is not there is probe_recording_test's): the output's folder is
// not there, the file it would replace is held open by another program, the recording it
// reads is held open, the folder's path is too long, a plugin file of a gibibyte. Each says which file and Windows'
// own error for the call that failed (not a later clean-up's, never "error 0"), or words
// where Windows set none; the command fails, what was there stays as it was, and no
// temporary file is left.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "client_registry_value.h"
#include "doctor_report.h"
#include "plugin_folder.h"
#include "probe_test_paths.h"
#include "running_probe.h"
#include "tools/probe/shared/unicode_text.h"

namespace {

constexpr char kNotes[] = "the user's own notes\r\n";

enum class Fault {
  kNoFolder,     // {out} is in a folder that is not there
  kOutputHeld,   // {out} exists, held open by another program with no sharing
  kInputHeld,    // {in}, a recording, is held open with no sharing
  kPathTooLong,  // {out} is a folder whose full path is past Windows' limit
  kInputHuge,    // {in} is a 1 GiB file (sparse), far larger than any plugin DLL
};

struct FaultCase {
  std::string label;
  std::vector<std::string> arguments;  // "{out}", "{in}": the case's paths
  Fault fault;
  std::string scenario;  // the simulated client's
  StepExpectation step;  // step "": the words are in the output, not on a step
  std::string written = "";  // a file the command writes by design even so
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.label; }

class ProbeOutputFaultTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// A recording the doctor wrote, to be read.
std::string Recording() {
  static const std::string bytes = [] {
    const std::string folder = MakePluginFolder("faults-recording");
    RunningProbe probe(folder + "\\trackir-probe.exe",
                       {"doctor", "--sample-seconds", "0.5", "--record", "made.csv"},
                       {{"SIM_CLIENT_SCENARIO", "sweep"}}, folder);
    if (probe.Started()) probe.WaitForExit();
    return FileBytes(folder + "\\made.csv");
  }();
  return bytes;
}

// Held open, reading, with no sharing: as an editor or a host may hold a file.
HANDLE Hold(const std::string& path) {
  return CreateFileW(probe::WideFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_P(ProbeOutputFaultTest, SaysWhichFileAndWindowsOwnErrorAndLeavesNothing) {
  const FaultCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  ASSERT_FALSE(Recording().empty());
  const std::string folder = MakePluginFolder("faults-" + CaseName(c.label));
  WriteBytes(folder + "\\held.csv", Recording());
  WriteBytes(folder + "\\out.file", kNotes);
  const std::string paths[] = {
      folder + "\\no such folder\\out.file",
      folder + "\\out.file",
      folder + "\\out.file",
      folder + "\\" + std::string(200, 'x') + "\\" + std::string(80, 'y'),
      folder + "\\out.file",
  };
  const std::string out = paths[static_cast<int>(c.fault)];
  if (c.fault == Fault::kPathTooLong) {
    ASSERT_TRUE(CreateDirectoryW(probe::WideFromUtf8(out.substr(0, out.rfind('\\'))).c_str(),
                                 nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
  }
  if (c.fault == Fault::kInputHuge) {
    // The whole gibibyte in one call: the file system makes it sparse, nothing is written.
    const HANDLE huge = CreateFileW(probe::WideFromUtf8(folder + "\\held.csv").c_str(),
                                    GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(huge, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = 1ll << 30;
    EXPECT_TRUE(SetFilePointerEx(huge, size, nullptr, FILE_BEGIN) && SetEndOfFile(huge));
    CloseHandle(huge);
  }
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) {
    arguments.push_back(Replaced(Replaced(argument, "{out}", out), "{in}", folder + "\\held.csv"));
  }
  const HANDLE held = c.fault == Fault::kOutputHeld  ? Hold(folder + "\\out.file")
                      : c.fault == Fault::kInputHeld ? Hold(folder + "\\held.csv")
                                                     : INVALID_HANDLE_VALUE;
  std::vector<std::string> before = FolderListing(folder);
  if (!c.written.empty()) {
    before.push_back(c.written);
    std::sort(before.begin(), before.end());
  }

  RunningProbe probe(folder + "\\trackir-probe.exe", arguments,
                     {{"SIM_CLIENT_SCENARIO", c.scenario}}, folder);
  ASSERT_TRUE(probe.Started());
  const unsigned long status = probe.WaitForExit();
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  const std::string output = probe.Output();

  EXPECT_EQ(status, 1u) << output;
  if (c.step.step.empty()) {
    EXPECT_NE(output.find(Replaced(c.step.words, "{out}", out)), std::string::npos)
        << c.step.words << "\n" << output;
  } else {
    EXPECT_EQ(Unmet(ParseDoctorReport(output), c.step), "") << output;
  }
  EXPECT_EQ(output.find("error 0"), std::string::npos) << output;
  EXPECT_EQ(FileBytes(folder + "\\out.file"), kNotes);
  if (c.fault != Fault::kInputHuge) {
    EXPECT_EQ(FileBytes(folder + "\\held.csv"), Recording());
  }
  // Nothing new: no temporary, no staged file, no part of the output.
  EXPECT_EQ(FolderListing(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeOutputFaultTest,
    ::testing::Values(
        FaultCase{"record over a file held open",
                  {"doctor", "--sample-seconds", "0.5", "--record", "{out}", "--replace"},
                  Fault::kOutputHeld, "sweep",
                  {"record", "FAIL", "out.file could not be put in place (error 5: "}},
        FaultCase{"picture in a folder that is not there",
                  {"doctor", "--sample-seconds", "0.5", "--record", "new.csv", "--plot", "{out}"},
                  Fault::kNoFolder, "sweep",
                  {"picture", "FAIL", "out.file could not be written (error 3: "}, "new.csv"},
        FaultCase{"plot in a folder that is not there", {"plot", "{in}", "{out}"},
                  Fault::kNoFolder, "sweep",
                  {"", "", "trackir-probe plot: {out} could not be written (error 3: "}},
        FaultCase{"plot over a file held open", {"plot", "{in}", "{out}", "--replace"},
                  Fault::kOutputHeld, "sweep",
                  {"", "", "{out} could not be put in place (error 5: "}},
        FaultCase{"plot a recording held open", {"plot", "{in}", "{out}", "--replace"},
                  Fault::kInputHeld, "sweep",
                  {"", "", "held.csv: the recording cannot be opened (error 32: "}},
        FaultCase{"replay a recording held open", {"replay", "{in}"}, Fault::kInputHeld,
                  "sweep", {"", "", "held.csv: the recording cannot be opened (error 32: "}},
        FaultCase{"adopt out in a folder that is not there", {"adopt", "--out", "{out}"},
                  Fault::kNoFolder, "other-signature",
                  {"write plugin", "FAIL", "out.file could not be written (error 3: "}},
        FaultCase{"adopt out over a file held open", {"adopt", "--out", "{out}", "--replace"},
                  Fault::kOutputHeld, "other-signature",
                  {"replace plugin", "FAIL",
                   "out.file could not be put in place (error 5: "}},
        FaultCase{"save texts in a folder past the path limit",
                  {"doctor", "--sample-seconds", "0", "--save-texts", "{out}"},
                  Fault::kPathTooLong, "other-signature",
                  {"save texts", "FAIL", "is too long a path: "}},
        FaultCase{"doctor of a plugin file of a gibibyte",
                  {"doctor", "--sample-seconds", "0", "--plugin", "{in}"}, Fault::kInputHuge,
                  "sweep",
                  {"handshake record", "FAIL",
                   "held.csv' is 1073741824 bytes, too large to be this plugin"}}),
    CaseLabel());

}  // namespace
