#include "tools/probe/doctor/doctor_command.h"

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/handshake/handshake_stage.h"
#include "tools/probe/checks/load/load_stage.h"
#include "tools/probe/checks/plugin_file/plugin_file_stage.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/checks/step_rules.h"
#include "tools/probe/checks/step_walk.h"
#include "tools/probe/checks/supervised_run.h"
#include "tools/probe/doctor/entry_points/entry_points_stage.h"
#include "tools/probe/doctor/live/live_stage.h"
#include "tools/probe/doctor/save_texts/save_texts_stage.h"

namespace probe {

namespace {

// The doctor's steps from the catalogue: the handshake the plugin DLL expects, then the
// plugin's order: found and loaded when the host starts it, verified and bound, then
// started once the host's window is there.
#define PROBE_STEP(constant, name, taken, examine) {constant, taken, examine},
constexpr StepRow<> kDoctorSteps[] = {PROBE_DOCTOR_STEPS};
#undef PROBE_STEP

void RunStages(const DoctorOptions& options, StepReport& report) {
  StepLog log(report);
  CheckRun run(options);
  WalkSteps(kDoctorSteps, run, log);
}

}  // namespace

int RunDoctor(const DoctorOptions& options, std::FILE* out, std::string* failedStep) {
  // The client's code runs in a worker process that the doctor outlives.
  return RunSupervised(
      {"doctor", [&options](StepReport& report) { RunStages(options, report); }, nullptr,
       nullptr}, out, failedStep);
}

}  // namespace probe
