// Closing the console (or logging off, or shutting down) while the probe works: Windows
// calls each process's console handler and ends the process the moment that handler
// returns, so the probe, and the doctor's worker, must hold until what they started is
// undone. Wine's consoles send no such event, so each case delivers it as Windows does and
// ends the probe as soon as its handler returns. The doctor's worker has no console, so
// Windows sends it nothing: the probe alone must stop what the worker started.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "client_registry_value.h"
#include "console_events.h"
#include "plugin_folder.h"
#include "probe_test_paths.h"
#include "running_probe.h"
#include "tools/probe/shared/unicode_text.h"

namespace {

struct CloseCase {
  std::string label;
  std::vector<std::string> arguments;
  // Every client call takes a while, so that a process ended when its handler returned,
  // before its clean-up, is ended in the middle of it.
  ChildEnvironment client;
  std::string closeWhen;  // the console is closed once the output holds this
  // What was left undone, "" when nothing; given the case's folder and the probe's id.
  std::function<std::string(const std::string& folder, unsigned long probeId)> leftUndone;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.label; }

class ProbeConsoleCloseTest : public ::testing::TestWithParam<CloseCase> {
 protected:
  void SetUp() override { SetClientFolderValue(SimClientFolder("full")); }
  void TearDown() override { RemoveClientKey(); }
};

// The client's calls are read from a file of its own, which outlasts the processes.
std::string CallLog(const std::string& folder) { return folder + "\\client-calls.txt"; }

TEST_P(ProbeConsoleCloseTest, TheCleanUpIsDoneBeforeTheProbeEnds) {
  const CloseCase& c = GetParam();
  const std::string folder = MakePluginFolder("console-close-" + CaseName(c.label));
  ChildEnvironment environment = c.client;
  environment.push_back({"SIM_CLIENT_CALL_LOG", CallLog(folder)});
  RunningProbe probe(ProbeProgram(), c.arguments, environment);
  ASSERT_TRUE(probe.Started());
  ASSERT_TRUE(probe.WaitForOutput(c.closeWhen, 60000)) << probe.Output();

  // The probe is the only process on the console; it is ended the moment its handler
  // returns, and its worker with it, by the worker's job object.
  const HANDLE handler = StartConsoleEvent(probe.Process(), CTRL_CLOSE_EVENT);
  ASSERT_NE(handler, nullptr) << "error " << GetLastError();
  ASSERT_EQ(WaitForSingleObject(handler, 60000), WAIT_OBJECT_0) << "the handler did not return";
  TerminateProcess(probe.Process(), 1);
  CloseHandle(handler);
  const unsigned long probeId = GetProcessId(probe.Process());
  probe.WaitForExit();

  EXPECT_EQ(c.leftUndone(folder, probeId), "") << probe.Output();
}

// The doctor in its sample: the client received the whole stop sequence.
std::string ClientNotStopped(const std::string& folder, unsigned long /*probeId*/) {
  const std::string calls = FileBytes(CallLog(folder));
  const std::size_t stopped = calls.find("simulated tracker client: NP_StopDataTransmission");
  if (stopped != std::string::npos &&
      calls.find("simulated tracker client: NP_UnregisterWindowHandle", stopped) !=
          std::string::npos) {
    return "";
  }
  return "the client did not receive the whole stop sequence; it received:\n" + calls;
}

// Selftest in a session: its private registry key is removed.
std::string PrivateKeyLeft(const std::string& /*folder*/, unsigned long probeId) {
  const std::string name = "Software\\TrackIRPlugin selftest " + std::to_string(probeId);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, probe::WideFromUtf8(name).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return "";
  }
  RegCloseKey(key);
  RegDeleteTreeW(HKEY_CURRENT_USER, probe::WideFromUtf8(name).c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, probe::WideFromUtf8(name).c_str());
  return "HKEY_CURRENT_USER\\" + name + " was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeConsoleCloseTest,
    ::testing::Values(
        // Calls well inside a frame's time limit.
        CloseCase{"doctor during its live sample",
                  {"doctor", "--sample-seconds", "120"},
                  {{"SIM_CLIENT_SCENARIO", "transmitting"},
                   {"SIM_CLIENT_CALL_MILLISECONDS", "150"}},
                  "ok    start tracking", ClientNotStopped},
        // The run would take 660 x 20 ms.
        CloseCase{"selftest during a session",
                  {"selftest"},
                  {{"SIM_CLIENT_CALL_MILLISECONDS", "20"}},
                  "private registry key", PrivateKeyLeft}),
    CaseLabel());

}  // namespace
