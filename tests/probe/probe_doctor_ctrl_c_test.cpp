// Ctrl+C during the doctor's live sample ends the sample early, and the client is still
// stopped and released. Console events need a console that passes them on: under Wine
// only a terminal gives one, so ctest runs this case a second time under `script`, with
// TRACKIR_NEEDS_CONSOLE_EVENTS set so that it may not skip there.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "child_process.h"
#include "client_registry_value.h"
#include "probe_test_paths.h"

namespace {

// This program stays; the event is meant for the doctor it starts.
BOOL WINAPI KeepRunning(DWORD /*event*/) { return TRUE; }

TEST(ProbeDoctorCtrlCTest, CtrlCEndsTheSampleAndTheClientIsStillStopped) {
  SetConsoleCtrlHandler(KeepRunning, TRUE);
  if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
    SetConsoleCtrlHandler(KeepRunning, FALSE);
    if (std::getenv("TRACKIR_NEEDS_CONSOLE_EVENTS") != nullptr) {
      FAIL() << "this console does not pass Ctrl+C on (error " << GetLastError() << ")";
    }
    GTEST_SKIP() << "this console does not pass Ctrl+C on; the run under a terminal covers it";
  }
  SetClientFolderValue(SimClientFolder("full"));
  bool sent = false;
  // Pressed once tracking has started, long before the sample would end by itself.
  const OutputTrigger ctrlC{"  start tracking", [&sent] {
                              sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
                            }};
  const ProcessResult result =
      RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "120"},
                 {{"SIM_CLIENT_SCENARIO", "transmitting"}}, &ctrlC);
  SetConsoleCtrlHandler(KeepRunning, FALSE);
  RemoveClientKey();

  ASSERT_TRUE(sent);
  EXPECT_NE(result.output.find(", the sample ended early by Ctrl+C"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("  ok    stop tracking"), std::string::npos) << result.output;
  // The client was started, then stopped and unregistered.
  const std::string stopped =
      "simulated tracker client: NP_StartDataTransmission\r\n"
      "simulated tracker client: NP_StopDataTransmission\r\n"
      "simulated tracker client: NP_UnregisterWindowHandle\r\n";
  ASSERT_GE(result.errors.size(), stopped.size()) << result.errors;
  EXPECT_EQ(result.errors.substr(result.errors.size() - stopped.size()), stopped) << result.errors;
}

}  // namespace
