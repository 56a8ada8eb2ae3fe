#include "tools/probe/adopt/adopt_command.h"

#include "tools/handshake/handshake_image.h"
#include "tools/probe/adopt/adopt_steps.h"
#include "tools/probe/adopt/plugin_read_back.h"
#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/load/load_stage.h"
#include "tools/probe/checks/plugin_file/plugin_file_stage.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/checks/step_rules.h"
#include "tools/probe/checks/step_walk.h"
#include "tools/probe/checks/supervised_run.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/shared/output_file.h"
#include "tools/probe/shared/plugin_library.h"

namespace probe {

namespace {

// The client's texts into a new DLL, checked, then put in place; stops at a failed step,
// leaving the plugin as it was.
void AdoptClient(CheckRun& run, StepReport& report, const AdoptOptions& options) {
  report.Heading("Adopting the installed client's handshake:");
  ClientTexts texts;
  if (!Reported(report, ClientTextsStep(run.client.trace.signature, texts))) return;

  const AdoptPaths paths = PathsFor(run.plugin.path, options.outPath, options.replace);
  std::vector<unsigned char> adopted;
  if (!AdoptedImage(run.plugin.image, run.plugin.found.offset, run.profileId, texts.text1,
                    texts.text2, adopted)) {
    report.Step(RecordNotRewrittenStep(paths));
    return;
  }
  if (!Reported(report, WritePluginStep(paths, adopted, run.plugin.image, run.profileId))) return;
  if (!Reported(report, CheckNewPluginStep(paths)) ||
      !Reported(report, PutInPlaceStep(paths))) {
    RemoveStaged(paths);
    return;
  }
  report.WhenPassed(AdoptedSentence(paths));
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
  const AdoptPaths paths = PathsFor(DefaultPluginPath(), options.outPath, options.replace);
  const auto steps = [&options](StepReport& report) { AdoptSteps(options, report); };
  if (WorkerLink::Get() != nullptr) return RunSupervised({"adopt", steps, nullptr, nullptr}, out);
  // The new DLL never goes over the one it is made from, nor over the probe.
  if (const int refused = RefuseOutputs("adopt", {{options.outPath, "--out", options.replace}},
                                        {PluginItself(), ProbeItself()})) {
    return refused;
  }
  // What the target holds is said from the disk, read here, not from the worker's word.
  const PluginReadBack target(paths.target);
  return RunSupervised(
      {"adopt", steps,
       [&](const std::string& lastStep) { return UndoAfterWorkerEnd(paths, lastStep, target); },
       [&](bool passed, const std::string& lastStep, StepReport& report) {
         if (passed || MayHaveWritten(lastStep) || !target.AsItWas()) {
           report.Step(target.Step(passed));
         }
       }},
      out);
}

}  // namespace probe
