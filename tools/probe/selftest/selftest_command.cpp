#include "tools/probe/selftest/selftest_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tools/probe/checks/report/printed_report.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/selftest/client_session.h"
#include "tools/probe/selftest/selftest_checks.h"
#include "tools/probe/selftest/test_bench.h"
#include "tools/probe/shared/console_stop.h"
#include "tools/probe/shared/run_clock.h"

namespace probe {

namespace {

// The client's scenarios with known poses, each long enough to show its rule once: every
// axis to full range each way; tracking lost for 30 frames; one frame repeated 90 times.
struct Scenario {
  const char* name;
  long updates;
};
constexpr Scenario kScenarios[] = {{"sweep", 360}, {"lost", 120}, {"frozen", 180}};

std::string SessionFailure(const ScenarioSession& run) {
  if (!run.session.pluginError.empty()) return run.session.pluginError;
  if (run.session.interrupted) {
    return std::string("the run was stopped (Ctrl+C) at ") + run.scenario + " update " +
           std::to_string(run.session.updates.size()) + ", so nothing was checked";
  }
  return "";
}

}  // namespace

int RunSelftest(const SelftestOptions& options, std::FILE* out) {
  const RunClock clock;
  PrintedReport printed(out);
  StepLog log(printed);
  log.Heading("trackir-probe selftest: the plugin driven as the host drives it, against the "
              "simulated tracker client that comes with the probe");
  // Ctrl+C ends a session through the host's shut-down calls; the key is removed after.
  ConsoleStopRequest stopRequest;
  TestBench bench;
  if (SetUpBench(options.pluginPath, bench, log)) {
    std::vector<ScenarioSession> runs;
    std::string failure;
    for (const Scenario& scenario : kScenarios) {
      ResetClient(bench);
      bench.client.StartScenario(scenario.name);
      runs.push_back({scenario.name, RunClientSession(bench.pluginPath, bench.client,
                                                      scenario.updates, nullptr,
                                                      stopRequest.Requested())});
      failure = SessionFailure(runs.back());
      if (!failure.empty()) break;
    }
    if (failure.empty()) {
      for (const DoctorStep& step : CheckSessions(runs, bench.profileId)) log.Step(step);
    } else {
      log.Step({"host session", StepOutcome::kFailed, failure, kSelftestAdvice});
    }
    log.Step(TakeDownBench(bench));
  }
  stopRequest.CleanUpDone();
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", clock.Seconds());
  return PrintBenchVerdict(
      log,
      std::string("this DLL works on this computer (every check passed in ") + seconds +
          " s). This says nothing about the tracker or the host application: with the tracker "
          "software running, trackir-probe doctor checks the tracker client.",
      out);
}

}  // namespace probe
