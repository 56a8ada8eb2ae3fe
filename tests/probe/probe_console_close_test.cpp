// Closing the console (or logging off, or shutting down) while the doctor samples: Windows
// calls each process's console handler and ends the process the moment that handler
// returns, so the probe and its worker must hold until the client has been stopped. Wine's
// consoles send no such event, so the case delivers it as Windows does, to the probe and
// to its worker, and ends each process as soon as its handler returns.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "client_registry_value.h"
#include "console_events.h"
#include "probe_test_paths.h"
#include "running_probe.h"

namespace {

class ProbeConsoleCloseTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClientFolderValue(SimClientFolder("full")); }
  void TearDown() override { RemoveClientKey(); }
};

TEST_F(ProbeConsoleCloseTest, ClosingTheConsoleStopsTheClientBeforeTheProbeEnds) {
  // Every client call takes a while (well inside a frame's time limit), so that a process
  // ended when its handler returned, before the stop sequence, is ended inside it.
  RunningProbe probe(ProbeProgram(), {"doctor", "--sample-seconds", "120"},
                     {{"SIM_CLIENT_SCENARIO", "transmitting"},
                      {"SIM_CLIENT_CALL_MILLISECONDS", "150"}});
  ASSERT_TRUE(probe.Started());
  ASSERT_TRUE(probe.WaitForOutput("ok    start tracking", 60000)) << probe.Output();
  const HANDLE worker = probe.OpenWorker();
  ASSERT_NE(worker, nullptr) << "no worker process was found";

  // Every process on the console gets the event.
  std::vector<HANDLE> processes = {probe.Process(), worker};
  std::vector<HANDLE> handlers;
  for (const HANDLE process : processes) {
    handlers.push_back(StartConsoleEvent(process, CTRL_CLOSE_EVENT));
    ASSERT_NE(handlers.back(), nullptr) << "error " << GetLastError();
  }
  // Each process is ended the moment its own handler returns (the worker goes with the
  // probe in any case, by its job object).
  while (!handlers.empty()) {
    const DWORD returned = WaitForMultipleObjects(static_cast<DWORD>(handlers.size()),
                                                  handlers.data(), FALSE, 60000) -
                           WAIT_OBJECT_0;
    ASSERT_LT(returned, handlers.size()) << "a handler did not return";
    TerminateProcess(processes[returned], 1);
    CloseHandle(handlers[returned]);
    handlers.erase(handlers.begin() + returned);
    processes.erase(processes.begin() + returned);
  }
  probe.WaitForExit();
  CloseHandle(worker);

  // The stop sequence's calls, its last one included, reached the client.
  const std::string output = probe.Output();
  const std::size_t stopped = output.find("simulated tracker client: NP_StopDataTransmission");
  EXPECT_NE(stopped, std::string::npos) << output;
  EXPECT_NE(output.find("simulated tracker client: NP_UnregisterWindowHandle", stopped),
            std::string::npos)
      << output;
}

}  // namespace
