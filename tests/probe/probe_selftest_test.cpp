// trackir-probe selftest and replay under Wine: the release DLL and an adopted one pass; a
// DLL that answers one control wrongly fails with that control named; the user's tracker
// value is byte for byte the same after a pass, a failure, a run the client crashes and a
// run ended by Ctrl+C; a doctor recording replays with no difference, one edited in one
// answer gives exactly that line and control, and a damaged one is refused with its line.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "client_registry_value.h"
#include "console_events.h"
#include "doctor_report.h"
#include "probe_test_paths.h"
#include "tracker_client/client_constants.h"

namespace {

std::string TestFile(const std::string& name) {
  CreateDirectoryA(PROBE_TEST_SELFTEST_FOLDER, nullptr);
  return std::string(PROBE_TEST_SELFTEST_FOLDER) + "\\" + name;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The user's tracker value as stored: its type and bytes ("none" when absent).
std::string StoredValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kClientRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return "none";
  }
  char bytes[1024];
  DWORD size = sizeof bytes;
  DWORD type = 0;
  const LONG result = RegQueryValueExA(key, kClientRegistryValue, nullptr, &type,
                                       reinterpret_cast<BYTE*>(bytes), &size);
  RegCloseKey(key);
  return result != ERROR_SUCCESS ? "none" : std::to_string(type) + ":" + std::string(bytes, size);
}

// A value selftest would never write: another type, a folder with no client, odd bytes.
void StageUsersValue() {
  SetClientValue(REG_EXPAND_SZ, std::string("C:\\Program Files\\%TRACKER%\\\x01\xff", 32));
}

// The release DLL made to accept the other-signature client by adopt (--out): its record
// holds texts the bundled client answers only when the probe hands them over.
std::string AdoptedPlugin() {
  static const std::string path = [] {
    const std::string adopted = TestFile("adopted.dll");
    std::remove(adopted.c_str());
    SetClientFolderValue(SimClientFolder("full"));
    const ProcessResult adopt = RunProcess(ProbeProgram(), {"adopt", "--out", adopted},
                                           {{"SIM_CLIENT_SCENARIO", "other-signature"}});
    EXPECT_EQ(adopt.exitStatus, 0u) << adopt.output;
    return adopted;
  }();
  return path;
}

// The release DLL with the bits of its pitch-down scale one unit lower: a plugin whose
// Camera_PitchDown alone answers wrongly (a test's file, never shipped).
std::string WrongPitchDownPlugin() {
  std::string image = Contents(ReleasePlugin());
  const std::string scale("\x65\xCF\x0B\x39", 4);  // 1/7500 in single precision
  const std::size_t at = image.find(scale);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(image.find(scale, at + 1), std::string::npos) << "the scale's bits are in the DLL twice";
  image[at] = '\x64';
  const std::string path = TestFile("wrong_pitch_down.dll");
  Write(path, image);
  return path;
}

struct SelftestCase {
  const char* name;
  std::string (*plugin)();
  std::vector<std::pair<std::string, std::string>> environment;
  unsigned long exitStatus;
  std::string failedCheck;  // "" when every check passes
  std::string finding;      // what the verdict says (of the failed check)
};

void PrintTo(const SelftestCase& selftest, std::ostream* out) { *out << selftest.name; }

class ProbeSelftestTest : public ::testing::TestWithParam<SelftestCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

TEST_P(ProbeSelftestTest, VerdictAndTheUsersValueUnchanged) {
  const std::string plugin = GetParam().plugin();
  StageUsersValue();
  const std::string before = StoredValue();
  const ProcessResult result =
      RunProcess(ProbeProgram(), {"selftest", "--plugin", plugin}, GetParam().environment);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitStatus, GetParam().exitStatus) << result.output << result.errors;
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(report.Outcome("private registry key"), "ok") << result.output;
  if (GetParam().exitStatus <= 1) {
    EXPECT_EQ(report.failedStep, GetParam().failedCheck) << result.output;
    EXPECT_TRUE(HoldsWords(GetParam().failedCheck.empty() ? report.verdict : report.verdictFinding,
                           GetParam().finding))
        << result.output;
    EXPECT_EQ(report.Outcome("your registry value"), "ok") << result.output;
  }
  EXPECT_EQ(StoredValue(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, ProbeSelftestTest,
    testing::Values(
        SelftestCase{"ReleaseDll", ReleasePlugin, {}, 0, "", "this DLL works on this computer"},
        SelftestCase{"AdoptedDll", AdoptedPlugin, {}, 0, "", "this DLL works on this computer"},
        // The control named, the first update the sweep pitches down (pitch 500), both values.
        SelftestCase{"OneControlWrong", WrongPitchDownPlugin, {}, 1, "Camera_PitchDown",
                     "at sweep update 62 the rules say true, 0.06666667014360428 "
                     "(0x3FB1111120000000), the plugin answered true, 0.06666666269302368 "
                     "(0x3FB1111100000000)"},
        // A client that crashes the probe half way: no clean-up code runs at all.
        SelftestCase{"CrashedMidRun", ReleasePlugin, {{"SIM_CLIENT_FAULT_IN", "NP_GetData:100"}},
                     0xC0000005u, "", ""}),
    [](const testing::TestParamInfo<SelftestCase>& info) { return std::string(info.param.name); });

TEST(ProbeSelftestAloneTest, EachCheckOnItsOwnLine) {
  const ProcessResult result = RunProcess(ProbeProgram(), {"selftest"}, {});
  EXPECT_EQ(result.exitStatus, 0u) << result.output;
  const DoctorReport report = ParseDoctorReport(result.output);
  const std::vector<std::string> checks = {
      "handshake record",  "bundled client",  "private registry key", "client accepted",
      "tracking start",    "one frame per update", "Camera_YawLeft", "Camera_YawRight",
      "Camera_PitchUp",    "Camera_PitchDown", "Camera_RollLeft",   "Camera_RollRight",
      "Camera_MoveForward", "Camera_MoveBackward", "Camera_MoveLeft", "Camera_MoveRight",
      "Camera_MoveUp",     "Camera_MoveDown",  "lost tracking",     "frozen tracker",
      "tracking stop",     "your registry value"};
  ASSERT_EQ(report.steps.size(), checks.size()) << result.output;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    EXPECT_EQ(report.steps[i].name, checks[i]) << result.output;
    EXPECT_EQ(report.steps[i].outcome, "ok") << result.output;
  }
  // Each axis to full range each way, where the sweep takes it.
  EXPECT_TRUE(report.StepSays("Camera_PitchUp", "full range (1) at sweep update 106")) << result.output;
  EXPECT_TRUE(report.StepSays("lost tracking", "every control 0 at once at lost update 41"))
      << result.output;
  EXPECT_TRUE(report.StepSays("frozen tracker", "every control 0 from update 101")) << result.output;
}

// Ctrl+C reaches a Wine program only through a terminal: ctest runs this case under
// `script` (tests/probe/CMakeLists.txt), with TRACKIR_NEEDS_CONSOLE_EVENTS set.
class ProbeSelftestCtrlCTest : public ConsoleCtrlCTest {
 protected:
  void SetUp() override {
    ConsoleCtrlCTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StageUsersValue();
  }
  void TearDown() override {
    ConsoleCtrlCTest::TearDown();
    RemoveClientKey();
  }
};

TEST_F(ProbeSelftestCtrlCTest, CtrlCEndsTheRunAndTheUsersValueIsUnchanged) {
  const std::string before = StoredValue();
  bool sent = false;
  const OutputTrigger ctrlC{"private registry key", [&sent] {
                              sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
                            }};
  // Slow client calls: the run would take 660 x 20 ms without Ctrl+C.
  const ProcessResult result = RunProcess(ProbeProgram(), {"selftest"},
                                          {{"SIM_CLIENT_CALL_MILLISECONDS", "20"}}, &ctrlC);
  ASSERT_TRUE(sent);
  EXPECT_EQ(result.exitStatus, 1u) << result.output;
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(report.failedStep, "host session") << result.output;
  EXPECT_TRUE(HoldsWords(report.verdictFinding, "the run was stopped (Ctrl+C) at sweep update"))
      << result.output;
  EXPECT_EQ(report.Outcome("your registry value"), "ok") << result.output;
  EXPECT_EQ(StoredValue(), before);
}

// --- replay -------------------------------------------------------------------------

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line, '\n');) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  return fields;
}

class ProbeReplayTest : public ::testing::Test {
 protected:
  // A doctor recording of lost tracking (the pose moving, zeroed, and back).
  static void SetUpTestSuite() {
    recording_ = TestFile("lost.csv");
    std::remove(recording_.c_str());
    SetClientFolderValue(SimClientFolder("full"));
    const ProcessResult doctor =
        RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "2", "--record", recording_},
                   {{"SIM_CLIENT_SCENARIO", "lost"}});
    RemoveClientKey();
    rows_ = 0;
    for (const std::string& line : Lines(Contents(recording_))) {
      if (!line.empty() && line[0] != '#') ++rows_;
    }
    --rows_;  // the column row
    (void)doctor;
  }
  void TearDown() override { RemoveClientKey(); }

  static std::string recording_;
  static long rows_;
};
std::string ProbeReplayTest::recording_;
long ProbeReplayTest::rows_;

TEST_F(ProbeReplayTest, DoctorRecordingReplaysAsRecordedThroughReleaseAndAdoptedDll) {
  ASSERT_GT(rows_, 60) << Contents(recording_);
  for (const std::string& plugin : {ReleasePlugin(), AdoptedPlugin()}) {
    StageUsersValue();
    const std::string before = StoredValue();
    const ProcessResult result =
        RunProcess(ProbeProgram(), {"replay", recording_, "--plugin", plugin}, {});
    EXPECT_EQ(result.exitStatus, 0u) << plugin << "\n" << result.output << result.errors;
    const DoctorReport report = ParseDoctorReport(result.output);
    EXPECT_EQ(report.failedStep, "") << result.output;
    EXPECT_TRUE(HoldsWords(report.verdict, "Verdict: " + std::to_string(rows_) +
                                               " updates replayed, all answers as recorded."))
        << result.output;
    EXPECT_EQ(StoredValue(), before);
  }
}

TEST_F(ProbeReplayTest, OneEditedAnswerGivesExactlyThatLineAndControl) {
  std::vector<std::string> lines = Lines(Contents(recording_));
  std::size_t columnRow = 0;
  while (lines[columnRow][0] == '#') ++columnRow;
  const std::vector<std::string> columns = Fields(lines[columnRow]);
  std::size_t yawRight = 0;
  while (yawRight < columns.size() && columns[yawRight] != "Camera_YawRight") ++yawRight;
  ASSERT_LT(yawRight, columns.size());
  // The 30th row: its line in the file counts from 1.
  const std::size_t edited = columnRow + 30;
  std::vector<std::string> fields = Fields(lines[edited]);
  fields[yawRight] = "0.25";
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
  lines[edited] = line;
  std::string text;
  for (const std::string& each : lines) text += each + "\n";
  const std::string path = TestFile("lost_edited.csv");
  Write(path, text);

  const ProcessResult result = RunProcess(ProbeProgram(), {"replay", path}, {});
  EXPECT_EQ(result.exitStatus, 1u) << result.output;
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(report.failedStep, "replay") << result.output;
  EXPECT_TRUE(HoldsWords(report.verdictFinding, "line " + std::to_string(edited + 1) +
                                                    ", Camera_YawRight: recorded true, 0.25 "
                                                    "(0x3FD0000000000000), now true, "))
      << result.output;
}

TEST_F(ProbeReplayTest, DamagedRecordingIsRefusedWithItsLine) {
  const std::string path = TestFile("damaged.csv");
  std::string text = Contents(recording_);
  text.resize(text.size() / 2);  // cut within a row
  Write(path, text);
  const ProcessResult result = RunProcess(ProbeProgram(), {"replay", path}, {});
  EXPECT_EQ(result.exitStatus, 1u);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors.rfind("trackir-probe replay: " + path + ": line ", 0), 0u) << result.errors;
}

}  // namespace
