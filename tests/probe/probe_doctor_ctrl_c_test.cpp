// Ctrl+C during the doctor's live sample ends the sample early, and the client is still
// stopped and released. Console events need a console that passes them on: under Wine
// only a terminal gives one, so ctest runs this case a second time under `script`, with
// TRACKIR_NEEDS_CONSOLE_EVENTS set so that it may not skip there.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_process.h"
#include "client_registry_value.h"
#include "console_events.h"
#include "doctor_report.h"
#include "probe_test_paths.h"

namespace {

class ProbeDoctorCtrlCTest : public ConsoleCtrlCTest {
 protected:
  void SetUp() override {
    ConsoleCtrlCTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetClientFolderValue(SimClientFolder("full"));
  }
  void TearDown() override {
    ConsoleCtrlCTest::TearDown();
    RemoveClientKey();
  }
};

TEST_F(ProbeDoctorCtrlCTest, CtrlCEndsTheSampleAndTheClientIsStillStopped) {
  bool sent = false;
  // Pressed once tracking has started, long before the sample would end by itself.
  const OutputTrigger ctrlC{"  start tracking", [&sent] {
                              sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
                            }};
  const ProcessResult result =
      RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "120"},
                 {{"SIM_CLIENT_SCENARIO", "transmitting"}}, &ctrlC);

  ASSERT_TRUE(sent);
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_TRUE(report.StepSays("live frames", ", the sample ended early by Ctrl+C")) << result.output;
  EXPECT_EQ(report.Outcome("stop tracking"), "ok") << result.output;
  // The client was started, then stopped and unregistered (as it told on its console).
  const std::vector<std::string> stopped = {"simulated tracker client: NP_StartDataTransmission",
                                            "simulated tracker client: NP_StopDataTransmission",
                                            "simulated tracker client: NP_UnregisterWindowHandle"};
  const std::vector<std::string> told = report.ClientWords();
  ASSERT_GE(told.size(), stopped.size()) << result.output;
  EXPECT_EQ(std::vector<std::string>(told.end() - stopped.size(), told.end()), stopped)
      << result.output;
}

// A call that never returns, in the start sequence, whose time limit is seconds away:
// Ctrl+C ends the run all the same, and the stop sequence runs beside the hung call.
TEST_F(ProbeDoctorCtrlCTest, CtrlCDuringAHungCallEndsTheRun) {
  bool sent = false;
  const OutputTrigger ctrlC{"Live frames, as the plugin", [&sent] {
                              sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
                            }};
  const ProcessResult result = RunProcess(
      ProbeProgram(), {"doctor", "--sample-seconds", "120"},
      {{"SIM_CLIENT_SCENARIO", "transmitting"}, {"SIM_CLIENT_HANG_IN", "NP_RegisterWindowHandle"}},
      &ctrlC);

  ASSERT_TRUE(sent);
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, 1u) << result.output;
  EXPECT_EQ(report.failedStep, "start tracking") << result.output;
  EXPECT_TRUE(HoldsWords(report.verdictFinding,
                         "Ctrl+C ended the run while NP_RegisterWindowHandle had not returned after "))
      << result.output;
  EXPECT_EQ(Unmet(report, {"stop tracking", "ok", "stopped data transmission"}), "") << result.output;
  const std::vector<std::string> told = report.ClientWords();
  const std::string stopped = "simulated tracker client: NP_StopDataTransmission";
  EXPECT_NE(std::find(told.begin(), told.end(), stopped), told.end()) << result.output;
}

}  // namespace
