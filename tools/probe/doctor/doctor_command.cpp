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
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/doctor/entry_points/entry_points_stage.h"
#include "tools/probe/doctor/live/live_stage.h"
#include "tools/probe/doctor/save_texts/configure_command.h"
#include "tools/probe/doctor/save_texts/save_texts_stage.h"
#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/output_file.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

// The doctor's steps from the catalogue: the handshake the plugin DLL expects, then the
// plugin's order: found and loaded when the host starts it, verified and bound, then
// started once the host's window is there.
#define PROBE_STEP(constant, name, taken, examine) {constant, taken, examine},
constexpr StepRow<> kDoctorSteps[] = {PROBE_DOCTOR_STEPS};
#undef PROBE_STEP

// Before anything runs: the files the doctor would write, none of them the plugin it
// checks, the probe, or (for the picture) the recording it draws.
int RefuseDoctorOutputs(const DoctorOptions& options) {
  std::vector<KeptFile> kept = {
      options.pluginPath.empty() ? PluginItself() : KeptFile{options.pluginPath, "the plugin DLL"},
      ProbeItself()};
  std::vector<CommandOutput> outputs = {{options.recordPath, "--record", options.replace}};
  if (!options.saveTextsFolder.empty()) {
    // Files there with other bytes are for the stage to keep or replace; only a file the
    // probe keeps is refused here.
    for (const char* name : kTextFileNames) {
      outputs.push_back({options.saveTextsFolder + "\\" + name, "--save-texts", true, true});
    }
  }
  if (const int refused = RefuseOutputs("doctor", outputs, kept)) return refused;
  kept.push_back({options.recordPath, "the recording --record writes"});
  return RefuseOutputs("doctor", {{options.plotPath, "--plot", options.replace}}, kept);
}

void RunStages(const DoctorOptions& options, StepReport& report) {
  StepLog log(report);
  CheckRun run(options);
  WalkSteps(kDoctorSteps, run, log);
}

}  // namespace

int RunDoctor(const DoctorOptions& options, std::FILE* out, std::string* failedStep) {
  if (WorkerLink::Get() == nullptr) {
    if (const int refused = RefuseDoctorOutputs(options)) return refused;
  }
  // The client's code runs in a worker process that the doctor outlives.
  return RunSupervised(
      {"doctor", [&options](StepReport& report) { RunStages(options, report); }, nullptr,
       nullptr}, out, failedStep);
}

}  // namespace probe
