#include "tools/probe/doctor/doctor_command.h"

#include "tools/probe/doctor/doctor_run.h"
#include "tools/probe/doctor/handshake/entry_points_stage.h"
#include "tools/probe/doctor/handshake/handshake_stage.h"
#include "tools/probe/doctor/live/live_stage.h"
#include "tools/probe/doctor/load/load_stage.h"
#include "tools/probe/doctor/plugin_file/plugin_file_stage.h"
#include "tools/probe/doctor/report/printed_report.h"
#include "tools/probe/doctor/report/relayed_report.h"
#include "tools/probe/doctor/report/step_log.h"
#include "tools/probe/doctor/report/step_names.h"
#include "tools/probe/doctor/save_texts/save_texts_stage.h"
#include "tools/probe/doctor/worker/call_limits.h"
#include "tools/probe/doctor/worker/worker_end_words.h"
#include "tools/probe/doctor/worker/worker_link.h"
#include "tools/probe/doctor/worker/worker_supervisor.h"
#include "tools/probe/shared/console_stop.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

bool Always(const DoctorRun& /*run*/, const StepLog& /*log*/) { return true; }

// Every stage after the first compares with, or registers, what the plugin's record holds.
bool RecordFound(const DoctorRun& run, const StepLog& /*log*/) { return PluginRecordFound(run); }

bool ClientLoaded(const DoctorRun& run, const StepLog& /*log*/) {
  return PluginRecordFound(run) && run.client.module != nullptr;
}

bool SaveTextsAsked(const DoctorRun& run, const StepLog& /*log*/) {
  return PluginRecordFound(run) && !run.options.saveTextsFolder.empty();
}

// Tracking is started only on a client the plugin would take.
bool NoStepFailed(const DoctorRun& /*run*/, const StepLog& log) { return !log.AnyFailed(); }

struct DoctorStage {
  void (*examine)(DoctorRun& run, StepReport& report);
  bool (*taken)(const DoctorRun& run, const StepLog& log);  // given what came before
};

// The handshake the plugin DLL expects, then the plugin's order: found and loaded when
// the host starts it, verified and bound, then started once the host's window is there.
constexpr DoctorStage kStages[] = {
    {ExaminePluginFile, Always},        {ExamineClientLoad, RecordFound},
    {ExamineHandshake, ClientLoaded},
    {ExamineEntryPoints, ClientLoaded}, {SaveClientTexts, SaveTextsAsked},
    {ExamineLiveFrames, NoStepFailed},
};


}  // namespace

int PrintVerdict(const StepLog& log, std::FILE* out) {
  const DoctorStep* firstFailure = log.FirstFailure();
  if (firstFailure == nullptr) {
    std::fprintf(out, "Verdict: every step passed.%s\n", log.PassedWords().c_str());
    return kExitSuccess;
  }
  std::fprintf(
      out, "Verdict: failed at \"%s\": %s.\n%s\n", PrintableText(firstFailure->name).c_str(),
      PrintableText(firstFailure->finding).c_str(), PrintableText(firstFailure->advice).c_str());
  return kExitDoctorFoundFault;
}

namespace {

void RunStages(const DoctorOptions& options, StepReport& report) {
  StepLog log(report);
  DoctorRun run(options);
  for (const DoctorStage& stage : kStages) {
    if (stage.taken(run, log)) stage.examine(run, log);
  }
}

// In the worker: every stage, each step sent to the parent as it ends.
int RunStagesInWorker(const DoctorOptions& options, WorkerLink& link) {
  RelayedReport relayed([&link](std::vector<std::string> fields) { link.Report(std::move(fields)); });
  RunStages(options, relayed);
  link.Send({WorkerMessageKind::kFinished, {}});
  return kExitSuccess;
}

// The worker hung, faulted or ended: the step it was in fails, and the stop sequence's
// line says whether it could run.
void ReportWorkerEnd(const WorkerOutcome& outcome, const std::string& lastStep, StepReport& report) {
  const EndWords words = DescribeWorkerEnd(outcome, lastStep, kStepStopTracking);
  report.Step({words.step, StepOutcome::kFailed, words.finding, words.advice});
  if (words.step == kStepStopTracking) return;  // that line says it already
  report.Step({kStepStopTracking, words.stopRan ? StepOutcome::kPassed : StepOutcome::kFailed,
               words.stopFinding, ""});
}

}  // namespace

int RunDoctor(const DoctorOptions& options, std::FILE* out) {
  if (WorkerLink* link = WorkerLink::Get()) return RunStagesInWorker(options, *link);

  // The client's code runs in a worker process that the doctor outlives; this process
  // prints each step the worker reports as it ends, and the verdict.
  PrintedReport printed(out);
  StepLog log(printed);
  ConsoleStopRequest stopRequest;
  WorkerProcess worker;
  std::string error;
  if (!worker.Start(error)) {
    std::fprintf(out, "trackir-probe doctor: %s\n", error.c_str());
    return kExitDoctorFoundFault;
  }
  std::string lastStep = kStepLoad;
  const WorkerOutcome outcome = SuperviseWorker(
      worker,
      [&](const std::vector<std::string>& fields) {
        if (ReplayReport(fields, log) && fields.front() == kRelayedStep) lastStep = fields[1];
      },
      stopRequest.Requested(), kStopLimitMilliseconds);
  if (outcome.end != WorkerOutcome::End::kFinished) ReportWorkerEnd(outcome, lastStep, log);
  stopRequest.CleanUpDone();
  return PrintVerdict(log, out);
}

}  // namespace probe
