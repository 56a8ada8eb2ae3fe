#include "tools/probe/checks/supervised_run.h"

#include "tools/probe/checks/client_console.h"
#include "tools/probe/checks/report/printed_report.h"
#include "tools/probe/checks/report/relayed_report.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/checks/verdict.h"
#include "tools/probe/checks/worker/call_limits.h"
#include "tools/probe/checks/worker/worker_end_words.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/checks/worker/worker_supervisor.h"
#include "tools/probe/shared/console_stop.h"
#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

// In the worker: every step sent to the parent as it ends.
int RunStepsInWorker(const SupervisedCommand& command, WorkerLink& link) {
  RelayedReport relayed([&link](std::vector<std::string> fields) { link.Report(std::move(fields)); });
  command.steps(relayed);
  link.Send({WorkerMessageKind::kFinished, {}});
  return kExitSuccess;
}

// The worker hung, faulted or ended: the step it was in fails, and the stop sequence's
// line says whether it could run.
void ReportWorkerEnd(const WorkerOutcome& outcome, const std::string& lastStep,
                     const std::string& undone, StepReport& report) {
  const EndWords words = DescribeWorkerEnd(outcome, lastStep, kStepStopTracking,
                                           {kStepStartTracking, kStepLiveFrames, kStepStopTracking});
  report.Step({words.step, StepOutcome::kFailed, words.finding + undone, words.advice});
  if (words.step == kStepStopTracking) return;  // that line says it already
  report.Step({kStepStopTracking, words.stopRan ? StepOutcome::kPassed : StepOutcome::kFailed,
               words.stopFinding, ""});
}

}  // namespace

int RunSupervised(const SupervisedCommand& command, std::FILE* out, std::string* failedStep) {
  if (WorkerLink* link = WorkerLink::Get()) return RunStepsInWorker(command, *link);

  PrintedReport printed(out);
  StepLog log(printed);
  ConsoleStopRequest stopRequest;
  if (command.beforeWorker) command.beforeWorker(log);
  WorkerProcess worker;
  std::string error;
  if (!worker.Start(error)) {
    PrintFormatted(out, "trackir-probe %s: %s\n", command.name, PrintableText(error).c_str());
    return kExitDoctorFoundFault;
  }
  std::string lastStep = kStepLoad;
  const WorkerOutcome outcome = SuperviseWorker(
      worker,
      [&](const std::vector<std::string>& fields) {
        if (ReplayReport(fields, log) && fields.front() == kRelayedStep) lastStep = fields[1];
      },
      stopRequest.Requested(), kStopLimitMilliseconds);
  if (outcome.end != WorkerOutcome::End::kFinished) {
    const std::string undone = command.afterWorkerEnd ? command.afterWorkerEnd(lastStep) : "";
    ReportWorkerEnd(outcome, lastStep, undone, log);
  }
  if (command.afterWorker) {
    command.afterWorker(outcome.end == WorkerOutcome::End::kFinished && !log.AnyFailed(),
                        lastStep, log);
  }
  // Last, once: nothing the client wrote can come between the report's lines.
  if (const std::optional<DoctorStep> console = ClientConsoleStep(worker.Console())) {
    log.Heading(kClientConsoleHeading);
    log.Step(*console);
  }
  stopRequest.CleanUpDone();
  if (failedStep != nullptr) *failedStep = log.FirstFailure() ? log.FirstFailure()->name : "";
  return PrintVerdict(log, out);
}

}  // namespace probe
