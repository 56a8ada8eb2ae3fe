#include "tools/probe/doctor/load/load_stage.h"

#include <cstring>
#include <string>

#include "tools/probe/doctor/load/client_file_step.h"
#include "tools/probe/doctor/load/folder_steps.h"
#include "tools/probe/doctor/load/load_words.h"
#include "tools/probe/doctor/load/registry_steps.h"
#include "tools/probe/doctor/report/step_names.h"
#include "tools/probe/doctor/worker/call_limits.h"
#include "tools/probe/doctor/worker/guarded_record.h"
#include "tools/probe/doctor/worker/worker_link.h"
#include "tools/probe/shared/windows_error.h"
#include "tracker_client/fully_qualified_folder.h"

namespace probe {

namespace {

// The plugin's load, once, and what it saw: each step below says what one part of it
// found, from the stage the load reached and its trace.
struct ClientWalk {
  explicit ClientWalk(const ExaminedClient& examined) : client(examined) {
    const std::size_t length = std::strlen(client.trace.path);
    const std::size_t nameLength = sizeof kClientFileName - 1;
    // Past the full path, the trace's path has the file name after the folder.
    const bool appended = client.stage > LoadStage::kPathTooLong;
    path = client.trace.path;
    folder = appended && length >= nameLength ? path.substr(0, length - nameLength) : path;
  }
  const ExaminedClient& client;
  std::string folder;
  std::string path;  // the folder, then with the file name appended
};

LocateOutcome RegistryOutcome(LoadStage stage) {
  switch (stage) {
    case LoadStage::kKeyNotOpened:
      return LocateOutcome::kKeyNotOpened;
    case LoadStage::kSizeQueryFailed:
      return LocateOutcome::kSizeQueryFailed;
    case LoadStage::kValueTooLarge:
      return LocateOutcome::kValueTooLarge;
    case LoadStage::kValueNotRead:
      return LocateOutcome::kValueNotRead;
    default:
      return LocateOutcome::kFound;
  }
}

bool ReadRegistry(ClientWalk& walk, StepReport& report) {
  const LocateOutcome located = RegistryOutcome(walk.client.stage);
  if (located != LocateOutcome::kKeyNotOpened) report.Step(RegistryKeyOpenedStep());
  return Reported(report, RegistryStep(located, walk.client.trace.facts, walk.folder.c_str()));
}

bool CheckFolder(ClientWalk& walk, StepReport& report) {
  return Reported(report, FolderStep(walk.folder));
}

bool CheckFullPath(ClientWalk& walk, StepReport& report) {
  return Reported(report, FullPathStep(walk.client.stage != LoadStage::kPathTooLong, walk.path));
}

bool CheckClientFile(ClientWalk& walk, StepReport& report) {
  return Reported(report, ClientFileStep(walk.folder, walk.path));
}

bool CheckLoad(ClientWalk& walk, StepReport& report) {
  if (walk.client.stage == LoadStage::kLibraryNotLoaded) {
    return Reported(report, {kStepLoad, StepOutcome::kFailed,
                             "Windows could not load it (" +
                                 DescribeWindowsError(walk.client.trace.loadError) + ")",
                             std::string("The file is a 64-bit DLL, yet Windows refused it; a "
                                         "library it needs may be missing: reinstall the TrackIR "
                                         "software.") +
                                 kRestartHost});
  }
  return Reported(report, {kStepLoad, StepOutcome::kPassed, "loaded", ""});
}

// In the plugin's order; each needs the ones before it to have passed.
constexpr bool (*kLoadSteps[])(ClientWalk& walk, StepReport& report) = {
    ReadRegistry, CheckFolder, CheckFullPath, CheckClientFile, CheckLoad,
};

// Loads the client the way the plugin's load will, with the same path, so that its
// start-up code runs here, watched on its own: a hang or a fault in it is then told
// apart from one in NP_GetSignature. The plugin's load takes the loaded library again,
// which runs none of the client's code. Null when the plugin's load would not get as
// far as loading, or could not load it either; seen takes the path and the value's facts.
HMODULE LoadAhead(ClientLoadTrace& seen) {
  if (LocateClientFolder(seen.path, kClientPathCapacity, seen.facts) != LocateOutcome::kFound ||
      !IsFullyQualifiedFolder(seen.path) || !AppendClientFileName(seen.path, kClientPathCapacity)) {
    return nullptr;
  }
  const WatchedCall watch("LoadLibraryA", kStepLoad, kClientCallLimitMilliseconds);
  return LoadLibraryA(seen.path);
}

// Each step in turn; false at the first that failed.
bool WalkLoadSteps(const ExaminedClient& client, StepReport& report) {
  ClientWalk walk(client);
  for (const auto step : kLoadSteps) {
    if (!step(walk, report)) return false;
  }
  return true;
}

}  // namespace

void ExamineClientLoad(DoctorRun& run, StepReport& report) {
  report.Heading("Tracker client, as the plugin finds it when the host starts it:");
  ExaminedClient& client = run.client;
  ExaminedClient ahead;
  const HMODULE loadedAhead = LoadAhead(ahead.trace);
  // Loaded: every step up to the load passes, and is shown before the handshake's call.
  ahead.stage = LoadStage::kLoaded;
  const bool walked = loadedAhead != nullptr && WalkLoadSteps(ahead, report);
  // The signature, the trace's last field, with room after it.
  GuardedRecord<ClientLoadTrace> trace;
  {
    const WatchedCall watch(kStepGetSignature, kStepGetSignature, kClientCallLimitMilliseconds);
    client.stage = LoadClient(run.expected, client.module, client.entryPoints, trace.Get());
  }
  if (loadedAhead != nullptr) FreeLibrary(loadedAhead);
  client.trace = trace.Value();
  client.signaturePastEnd = trace.BytesPastEnd();
  // Walked again when the plugin's load stopped short of what the load ahead found (the
  // value changed in between). A step the plugin would pass may still fail here (a path
  // the narrow loader cannot open on Windows, say): the doctor stops there, with no
  // client held.
  const bool loadedAlike = client.stage >= LoadStage::kNoSignatureEntryPoint;
  if ((!walked || !loadedAlike) && !WalkLoadSteps(client, report)) client.Release();
}

}  // namespace probe
