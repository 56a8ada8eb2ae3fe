// The doctor's worker process under Wine: this program starts itself as the worker,
// which loads the simulated client and calls it the way the doctor's stages do; the
// parent sees each report as it comes, a call that passes its limit, a fault with its
// exception code, an early end, and has the stop sequence run after a hang or a fault.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "probe_test_paths.h"
#include "tools/probe/checks/worker/watched_entry_points.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/checks/worker/worker_supervisor.h"
#include "tracker_client/client_entry_points.h"

namespace {

constexpr char kRoleVariable[] = "TRACKIR_WORKER_TEST_ROLE";
constexpr unsigned long kHandshakeLimit = 2000;
constexpr unsigned long kFrameLimit = 300;
constexpr int kFrames = 20;

template <typename Function>
Function Entry(HMODULE client, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(client, name)));
}

// The worker's side: start the client, read frames, report each, all through the
// watched entry points.
int RunWorker(probe::WorkerLink& link) {
  char role[64] = {};
  GetEnvironmentVariableA(kRoleVariable, role, sizeof role);
  link.Report({"started"});
  if (std::string(role) == "exit") ExitProcess(7);
  if (std::string(role) == "fault") {
    static volatile std::uintptr_t nearZero = 16;
    *reinterpret_cast<volatile int*>(nearZero) = 1;
  }
  const HMODULE client = LoadLibraryA((SimClientFolder("full") + "\\NPClient64.dll").c_str());
  if (client == nullptr) return 3;
  ClientEntryPoints real = {};
  real.NP_StartDataTransmission =
      Entry<NpStartDataTransmissionFn>(client, "NP_StartDataTransmission");
  real.NP_StopDataTransmission = Entry<NpStopDataTransmissionFn>(client, "NP_StopDataTransmission");
  real.NP_GetData = Entry<NpGetDataFn>(client, "NP_GetData");
  const ClientEntryPoints watched = probe::WatchedEntryPoints(real);
  link.SetEmergencyStop([watched] {
    probe::WatchCallsAs("stop tracking", kHandshakeLimit);
    watched.NP_StopDataTransmission();
    return std::vector<std::string>{"stopped"};
  });
  probe::WatchCallsAs("start tracking", kHandshakeLimit);
  watched.NP_StartDataTransmission();
  link.StageBegins("live frames", 10000);
  probe::WatchCallsAs("live frames", kFrameLimit);
  for (int i = 0; i < kFrames && !link.StopRequested().load(); ++i) {
    ClientFrame frame = {};
    watched.NP_GetData(&frame);
    link.Report({"frame", std::to_string(i)});
  }
  link.Send({probe::WorkerMessageKind::kFinished, {}});
  return 0;
}

using End = probe::WorkerOutcome::End;
using Stop = probe::WorkerOutcome::Stop;

struct WorkerCase {
  std::string name;
  std::string role;
  std::vector<std::pair<std::string, std::string>> environment;
  End end;
  std::string call;  // the call in progress at the end
  Stop stop;
  std::size_t frames;  // frame reports relayed
  unsigned long code = 0;
};

void PrintTo(const WorkerCase& c, std::ostream* out) { *out << c.name; }

class WorkerTest : public ::testing::TestWithParam<WorkerCase> {};

TEST_P(WorkerTest, ParentSeesHowTheWorkerEnded) {
  const WorkerCase& c = GetParam();
  SetEnvironmentVariableA(kRoleVariable, c.role.c_str());
  for (const auto& variable : c.environment) {
    SetEnvironmentVariableA(variable.first.c_str(), variable.second.c_str());
  }
  probe::WorkerProcess worker;
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  const bool started = worker.Start(error);
  for (const auto& variable : c.environment) SetEnvironmentVariableA(variable.first.c_str(), nullptr);
  SetEnvironmentVariableA(kRoleVariable, nullptr);
  ASSERT_TRUE(started) << error;

  std::vector<std::vector<std::string>> reports;
  const std::atomic<bool> interrupt{false};
  const probe::WorkerOutcome outcome = probe::SuperviseWorker(
      worker, [&](const std::vector<std::string>& fields) { reports.push_back(fields); },
      interrupt, kHandshakeLimit);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("  %s: ended in %.2f s, call '%s' after %.3f s, code 0x%lX at %s\n", c.name.c_str(),
              seconds, outcome.call.c_str(), outcome.callSeconds, outcome.code,
              outcome.where.c_str());

  EXPECT_EQ(outcome.end, c.end);
  EXPECT_EQ(outcome.call, c.call);
  EXPECT_EQ(outcome.stop, c.stop) << "the stop was in '" << outcome.stopCall << "'";
  EXPECT_EQ(outcome.code, c.code);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(), std::vector<std::string>{"started"});
  EXPECT_EQ(reports.size() - 1, c.frames);
  if (c.end == End::kFaulted && !c.call.empty()) {
    EXPECT_EQ(outcome.where.rfind("NPClient64.dll+0x", 0), 0u) << outcome.where;
  }
  // Before the client is loaded there is nothing to stop.
  if (c.stop == Stop::kRan) {
    EXPECT_EQ(outcome.stopReport,
              c.role == "client" ? std::vector<std::string>{"stopped"} : std::vector<std::string>{});
  }
  if (c.stop == Stop::kNotFinished) {
    EXPECT_EQ(outcome.stopCall, "NP_StopDataTransmission");
  }
}

constexpr unsigned long kAccessViolation = 0xC0000005;

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerTest,
    ::testing::Values(
        WorkerCase{"finishes", "client", {}, End::kFinished, "", Stop::kNotAsked, kFrames},
        WorkerCase{"hangs_in_a_frame", "client", {{"SIM_CLIENT_HANG_IN", "NP_GetData:5"}},
                   End::kCallHung, "NP_GetData", Stop::kRan, 4},
        WorkerCase{"faults_in_a_frame", "client", {{"SIM_CLIENT_FAULT_IN", "NP_GetData:3"}},
                   End::kFaulted, "NP_GetData", Stop::kRan, 2, kAccessViolation},
        WorkerCase{"faults_then_hangs_in_the_stop", "client",
                   {{"SIM_CLIENT_FAULT_IN", "NP_GetData:3"},
                    {"SIM_CLIENT_HANG_IN", "NP_StopDataTransmission"}},
                   End::kFaulted, "NP_GetData", Stop::kNotFinished, 2, kAccessViolation},
        // Each call returns, but after the frame's limit: the late one goes no further.
        WorkerCase{"answers_too_slowly", "client", {{"SIM_CLIENT_CALL_MILLISECONDS", "400"}},
                   End::kCallHung, "NP_GetData", Stop::kRan, 0},
        WorkerCase{"faults_outside_a_client_call", "fault", {}, End::kFaulted, "", Stop::kRan, 0,
                   kAccessViolation},
        WorkerCase{"ends_without_a_word", "exit", {}, End::kEnded, "", Stop::kNotAsked, 0, 7}),
    [](const ::testing::TestParamInfo<WorkerCase>& info) { return info.param.name; });

}  // namespace

int main(int argc, char** argv) {
  if (probe::WorkerLink* link = probe::WorkerLink::Get()) return RunWorker(*link);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
