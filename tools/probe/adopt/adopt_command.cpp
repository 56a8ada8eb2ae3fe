#include "tools/probe/adopt/adopt_command.h"

#include "tools/handshake/handshake_image.h"
#include "tools/probe/adopt/adopt_steps.h"
#include "tools/probe/adopt/folder_lock.h"
#include "tools/probe/adopt/plugin_read_back.h"
#include "tools/probe/adopt/staged_recovery.h"
#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/load/load_stage.h"
#include "tools/probe/checks/plugin_file/plugin_file_stage.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/checks/step_rules.h"
#include "tools/probe/checks/step_walk.h"
#include "tools/probe/checks/supervised_run.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/output_file.h"
#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/plugin_library.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

// The client's texts into a new DLL, checked, then put in place; stops at a failed step,
// leaving the plugin as it was.
void AdoptClient(CheckRun& run, StepReport& report, const AdoptOptions& options) {
  report.Heading("Adopting the installed client's handshake:");
  ClientTexts texts;
  if (!Reported(report, ClientTextsStep(run.client.trace.signature, texts))) return;

  const AdoptPaths paths =
      PathsFor(run.plugin.path, options.outPath, options.replace, run.plugin.image);
  std::vector<unsigned char> adopted;
  if (!AdoptedImage(run.plugin.image, run.plugin.found.offset, run.profileId, texts.text1,
                    texts.text2, adopted)) {
    report.Step(RecordNotRewrittenStep(paths));
    return;
  }
  if (options.outPath.empty() && adopted == run.plugin.image) {
    report.Step(UnchangedStep(paths, run.profileId));
    report.WhenPassed(AdoptedSentence());
    return;
  }
  if (!Reported(report, WritePluginStep(paths, adopted, run.plugin.image, run.profileId))) return;
  if (!Reported(report, CheckNewPluginStep(paths)) ||
      !Reported(report, PutInPlaceStep(paths))) {
    RemoveStaged(paths);
    return;
  }
  report.WhenPassed(AdoptedSentence());
}

// The catalogue's steps: the doctor's up to NP_GetSignature, then adopt's own; each stops
// at a failed step.
#define PROBE_STEP(constant, name, taken, examine) {constant, taken, examine},
constexpr StepRow<> kSharedSteps[] = {PROBE_PLUGIN_FILE_STEPS PROBE_CLIENT_LOAD_STEPS};
constexpr StepRow<const AdoptOptions&> kAdoptSteps[] = {PROBE_ADOPT_STEPS};
#undef PROBE_STEP

void AdoptSteps(const AdoptOptions& options, StepReport& report) {
  StepLog log(report);
  // The DLL beside the probe; the shared stages take their options from these.
  DoctorOptions doctorOptions;
  doctorOptions.profileId = options.profileId;
  CheckRun run(doctorOptions);
  WalkSteps(kSharedSteps, run, log);
  WalkSteps(kAdoptSteps, run, log, options);
}

}  // namespace

int RunAdopt(const AdoptOptions& options, std::FILE* out) {
  // The client's code, here and inside the new DLL, runs in a worker process as the
  // doctor's does; a hang or a fault there leaves the plugin as it was.
  const auto steps = [&options](StepReport& report) { AdoptSteps(options, report); };
  if (WorkerLink::Get() != nullptr) return RunSupervised({"adopt", steps, nullptr, nullptr}, out);
  // The new DLL never goes over the one it is made from, nor over the probe.
  if (const int refused = RefuseOutputs("adopt", {{options.outPath, "--out", options.replace}},
                                        {PluginItself(), ProbeItself()})) {
    return refused;
  }
  // One adopt at a time in the plugin folder, for the whole run, the worker's included.
  const std::string pluginPath = DefaultPluginPath();
  FolderLock lock;
  std::string holder;
  if (lock.Take(FolderOf(pluginPath), "adopt", holder) == FolderLock::Taken::kHeld) {
    PrintFormatted(stderr,
                   "trackir-probe adopt: the plugin folder '%s' is in use by %s; nothing was "
                   "touched. Let that run end (or close its console), then run adopt again.\n",
                   PrintableText(FolderOf(pluginPath)).c_str(), PrintableText(holder).c_str());
    return kExitDoctorFoundFault;
  }
  // What the files hold is said from the disk, read here, not from the worker's word.
  const PluginReadBack plugin(pluginPath);
  const AdoptPaths paths = PathsFor(pluginPath, options.outPath, options.replace, plugin.Before());
  const PluginReadBack target(paths.target);
  return RunSupervised(
      {"adopt", steps,
       [&](const std::string& lastStep) { return UndoAfterWorkerEnd(paths, lastStep, target); },
       [&](bool passed, const std::string& lastStep, StepReport& report) {
         if (passed || MayHaveWritten(lastStep) || !target.AsItWas()) {
           report.Step(target.Step(passed));
         }
         if (passed) report.WhenPassed(GoBackSentence(paths));
       },
       [&paths](StepReport& report) {
         // What an interrupted run left, before this one stages anything.
         if (const std::optional<DoctorStep> recovered = RecoverStaged(paths)) {
           report.Heading("Files an earlier run left:");
           report.Step(*recovered);
         }
       }},
      out);
}

}  // namespace probe
