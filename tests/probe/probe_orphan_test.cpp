// The probe ended from outside (the Task Manager, a closed console, a crash) while its
// worker runs the client's code: the worker ends with it, within moments, and in a
// plugin folder nothing changes after the probe is gone.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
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

namespace {

struct OrphanCase {
  std::string label;
  std::vector<std::string> arguments;  // in a plugin folder of its own
  std::vector<std::pair<std::string, std::string>> client;
  std::string killAfter;  // the probe is ended once its report shows this step passed
};

void PrintTo(const OrphanCase& c, std::ostream* out) { *out << c.label; }

class ProbeOrphanTest : public ::testing::TestWithParam<OrphanCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

// Generous: the worker is expected gone within about a second.
constexpr DWORD kWorkerEndWaitMilliseconds = 20000;
// Longer than a client call of the slow cases: what a surviving worker would do next.
constexpr DWORD kAfterwardsMilliseconds = 3000;

// Waits until the probe's report shows the step passed; false after the time.
bool WaitForStepPassed(RunningProbe& probe, const std::string& step, DWORD milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (ParseDoctorReport(probe.Output()).Outcome(step) != "ok") {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(20);
  }
  return true;
}

TEST_P(ProbeOrphanTest, WorkerEndsWithTheProbeAndTheFolderStaysAsItWas) {
  const OrphanCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  const std::string folder = MakePluginFolder("orphan-" + CaseName(c.label));
  const std::string plugin = FileBytes(folder + "\\TrackIRPlugin.dll");
  ASSERT_FALSE(plugin.empty());

  RunningProbe probe(folder + "\\trackir-probe.exe", c.arguments, c.client);
  ASSERT_TRUE(probe.Started());
  ASSERT_TRUE(WaitForStepPassed(probe, c.killAfter, 60000)) << probe.Output();
  const HANDLE worker = probe.OpenWorker();
  ASSERT_NE(worker, nullptr) << "no worker process was found";
  probe.Kill();
  const auto killed = std::chrono::steady_clock::now();
  const DWORD ended = WaitForSingleObject(worker, kWorkerEndWaitMilliseconds);
  std::printf("  %s: the worker ended %.3f s after the probe\n", c.label.c_str(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count());
  EXPECT_EQ(ended, WAIT_OBJECT_0) << "the worker outlived the probe";
  if (ended != WAIT_OBJECT_0) TerminateProcess(worker, 1);
  CloseHandle(worker);

  Sleep(kAfterwardsMilliseconds);
  EXPECT_EQ(FileBytes(folder + "\\TrackIRPlugin.dll"), plugin) << "the plugin changed";
}

const std::vector<std::pair<std::string, std::string>> kOtherClient = {
    {"SIM_CLIENT_SCENARIO", "other-signature"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeOrphanTest,
    ::testing::Values(
        OrphanCase{"doctor during its live sample",
                   {"doctor", "--sample-seconds", "60"}, {}, "start tracking"},
        OrphanCase{"doctor with a client hung in a frame",
                   {"doctor", "--sample-seconds", "60"},
                   {{"SIM_CLIENT_HANG_IN", "NP_GetData:3"}}, "start tracking"},
        OrphanCase{"adopt with a client hung in its handshake",
                   {"adopt"},
                   {{"SIM_CLIENT_SCENARIO", "other-signature"},
                    {"SIM_CLIENT_HANG_IN", "NP_GetSignature"}},
                   "load"},
        // Each client call takes a second: the new DLL's check is still running, and a
        // worker that outlived the probe would put the new DLL in place seconds later.
        OrphanCase{"adopt during the new DLL's check",
                   {"adopt"},
                   {{"SIM_CLIENT_SCENARIO", "other-signature"},
                    {"SIM_CLIENT_CALL_MILLISECONDS", "1000"}},
                   "write plugin"}),
    CaseLabel());

}  // namespace
