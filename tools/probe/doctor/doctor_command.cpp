#include "tools/probe/doctor/doctor_command.h"

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/handshake/handshake_stage.h"
#include "tools/probe/checks/load/load_stage.h"
#include "tools/probe/checks/plugin_file/plugin_file_stage.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/checks/supervised_run.h"
#include "tools/probe/doctor/entry_points/entry_points_stage.h"
#include "tools/probe/doctor/live/live_stage.h"
#include "tools/probe/doctor/save_texts/save_texts_stage.h"

namespace probe {

namespace {

bool Always(const CheckRun& /*run*/, const StepLog& /*log*/) { return true; }

// Every stage after the first compares with, or registers, what the plugin's record holds.
bool RecordFound(const CheckRun& run, const StepLog& /*log*/) { return PluginRecordFound(run); }

bool ClientLoaded(const CheckRun& run, const StepLog& /*log*/) {
  return PluginRecordFound(run) && run.client.module != nullptr;
}

bool SaveTextsAsked(const CheckRun& run, const StepLog& /*log*/) {
  return PluginRecordFound(run) && !run.options.saveTextsFolder.empty();
}

// The plugin binds the entry points only of a client it verified.
bool ClientVerified(const CheckRun& run, const StepLog& log) {
  return ClientLoaded(run, log) && !log.AnyFailed();
}

// Tracking is started only on a client the plugin would take.
bool NoStepFailed(const CheckRun& /*run*/, const StepLog& log) { return !log.AnyFailed(); }

struct DoctorStage {
  void (*examine)(CheckRun& run, StepReport& report);
  bool (*taken)(const CheckRun& run, const StepLog& log);  // given what came before
};

// The handshake the plugin DLL expects, then the plugin's order: found and loaded when
// the host starts it, verified and bound, then started once the host's window is there.
constexpr DoctorStage kStages[] = {
    {ExaminePluginFile, Always},
    {ExamineClientLoad, RecordFound},
    {ExamineHandshake, ClientLoaded},
    {ExamineEntryPoints, ClientVerified},
    {SaveClientTexts, SaveTextsAsked},
    {ExamineLiveFrames, NoStepFailed},
};

void RunStages(const DoctorOptions& options, StepReport& report) {
  StepLog log(report);
  CheckRun run(options);
  for (const DoctorStage& stage : kStages) {
    if (stage.taken(run, log)) stage.examine(run, log);
  }
}

}  // namespace

int RunDoctor(const DoctorOptions& options, std::FILE* out) {
  // The client's code runs in a worker process that the doctor outlives.
  return RunSupervised(
      {"doctor", [&options](StepReport& report) { RunStages(options, report); }, nullptr,
       nullptr}, out);
}

}  // namespace probe
