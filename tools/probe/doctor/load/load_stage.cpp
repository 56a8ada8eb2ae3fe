#include "tools/probe/doctor/load/load_stage.h"

#include <string>

#include "tools/probe/doctor/load/client_file_step.h"
#include "tools/probe/doctor/load/folder_steps.h"
#include "tools/probe/doctor/load/load_words.h"
#include "tools/probe/doctor/load/registry_steps.h"
#include "tools/probe/doctor/report/step_names.h"
#include "tools/probe/shared/windows_error.h"
#include "tracker_client/client_loader.h"

namespace probe {

namespace {

// What the walk has found so far.
struct ClientWalk {
  explicit ClientWalk(ExaminedClient& examined) : client(examined) {}
  ExaminedClient& client;
  char path[kClientPathCapacity] = {};  // the folder, then the full path
  std::string folder;
};

bool ReadRegistry(ClientWalk& walk, StepReport& report) {
  ClientValueFacts facts;
  const LocateOutcome located = LocateClientFolder(walk.path, kClientPathCapacity, facts);
  if (located != LocateOutcome::kKeyNotOpened) report.Step(RegistryKeyOpenedStep());
  walk.folder = walk.path;
  return Reported(report, RegistryStep(located, facts, walk.path));
}

bool CheckFolder(ClientWalk& walk, StepReport& report) {
  return Reported(report, FolderStep(walk.folder));
}

bool CheckFullPath(ClientWalk& walk, StepReport& report) {
  return Reported(report, FullPathStep(walk.path));
}

bool CheckClientFile(ClientWalk& walk, StepReport& report) {
  return Reported(report, ClientFileStep(walk.folder, walk.path));
}

bool LoadClientLibrary(ClientWalk& walk, StepReport& report) {
  walk.client.module = LoadLibraryA(walk.path);
  if (walk.client.module == nullptr) {
    return Reported(report,
                    {kStepLoad, StepOutcome::kFailed,
                     "Windows could not load it (" + DescribeWindowsError(GetLastError()) + ")",
                     std::string("The file is a 64-bit DLL, yet Windows refused it; a library it "
                                 "needs may be missing: reinstall the TrackIR software.") +
                         kRestartHost});
  }
  return Reported(report, {kStepLoad, StepOutcome::kPassed, "loaded", ""});
}

// In the plugin's order; each needs the ones before it to have passed.
constexpr bool (*kLoadSteps[])(ClientWalk& walk, StepReport& report) = {
    ReadRegistry, CheckFolder, CheckFullPath, CheckClientFile, LoadClientLibrary,
};

}  // namespace

void ExamineClientLoad(DoctorRun& run, StepReport& report) {
  report.Heading("Tracker client, as the plugin finds it when the host starts it:");
  ClientWalk walk(run.client);
  for (const auto step : kLoadSteps) {
    if (!step(walk, report)) return;
  }
}

}  // namespace probe
