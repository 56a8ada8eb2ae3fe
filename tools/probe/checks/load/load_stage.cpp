#include "tools/probe/checks/load/load_stage.h"

#include <cstring>
#include <string>

#include "tools/probe/checks/load/client_file_step.h"
#include "tools/probe/checks/load/folder_steps.h"
#include "tools/probe/checks/load/load_words.h"
#include "tools/probe/checks/load/registry_steps.h"
#include "tools/probe/checks/report/step_names.h"
#include "tools/probe/checks/worker/call_limits.h"
#include "tools/probe/checks/worker/caught_fault.h"
#include "tools/probe/checks/worker/guarded_record.h"
#include "tools/probe/checks/worker/worker_end_words.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

// What the load's path phase made: the folder the registry named and, once the file name
// is appended, the client's full path.
struct ClientPath {
  explicit ClientPath(const ExaminedClient& examined) : client(examined) {
    const std::size_t length = std::strlen(client.trace.path);
    const std::size_t nameLength = sizeof kClientFileName - 1;
    const bool appended = client.stage == LoadStage::kPathMade;
    path = client.trace.path;
    folder = appended && length >= nameLength ? path.substr(0, length - nameLength) : path;
  }
  const ExaminedClient& client;
  std::string folder;
  std::string path;  // the folder, then with the file name appended
};

bool ReadRegistry(const ClientPath& made, StepReport& report) {
  if (made.client.stage != LoadStage::kKeyNotOpened) report.Step(RegistryKeyOpenedStep());
  return Reported(report,
                  RegistryStep(made.client.stage, made.client.trace.facts, made.folder.c_str()));
}

bool CheckFolder(const ClientPath& made, StepReport& report) {
  return Reported(report, FolderStep(made.folder));
}

bool CheckFullPath(const ClientPath& made, StepReport& report) {
  return Reported(report, FullPathStep(made.client.stage != LoadStage::kPathTooLong, made.path));
}

bool CheckClientFile(const ClientPath& made, StepReport& report) {
  return Reported(report, ClientFileStep(made.folder, made.path));
}

// In the plugin's order; each needs the ones before it to have passed.
constexpr bool (*kPathSteps[])(const ClientPath& made, StepReport& report) = {
    ReadRegistry,
    CheckFolder,
    CheckFullPath,
    CheckClientFile,
};

// Each step of the path phase in turn; false at the first that failed.
bool WalkPathSteps(const ExaminedClient& client, StepReport& report) {
  const ClientPath made(client);
  for (const auto step : kPathSteps) {
    if (!step(made, report)) return false;
  }
  return true;
}

// fault: what the client's start-up code raised during the load, which Windows caught.
DoctorStep LoadStep(const ExaminedClient& client, const CaughtFault& fault) {
  const std::string refused = "Windows could not load it (" +
                              DescribeWindowsError(client.trace.loadError) + ")";
  if (client.stage == LoadStage::kLibraryNotLoaded && fault.seen) {
    return {kStepLoad, StepOutcome::kFailed,
            "LoadLibraryA faulted: exception " + DescribeExceptionCode(fault.code) + " at " +
                fault.where + ", in the client's start-up code; " + refused,
            std::string("The tracker client faulted in LoadLibraryA. The plugin makes the same "
                        "call inside the host, where Windows catches the fault too and the "
                        "plugin has no inputs. ") +
                kRestartTracker};
  }
  if (client.stage == LoadStage::kLibraryNotLoaded) {
    return {kStepLoad, StepOutcome::kFailed,
            refused,
            std::string("The file is a 64-bit DLL, yet Windows refused it; a library it needs "
                        "may be missing: reinstall the TrackIR software.") +
                kRestartHost};
  }
  return {kStepLoad, StepOutcome::kPassed, "loaded", ""};
}

}  // namespace

void ExamineClientLoad(CheckRun& run, StepReport& report) {
  report.Heading("Tracker client, as the plugin finds it when the host starts it:");
  ExaminedClient& client = run.client;
  client.trace = ClientLoadTrace{};
  // The plugin's load, phase by phase: every step up to the load is printed before the
  // client's start-up code runs, so a hang or a fault in it comes after them. A step the
  // plugin would pass may still fail here (a path the narrow loader cannot open on
  // Windows, say): the doctor stops there, with no client loaded.
  client.stage = MakeClientPath(client.trace);
  if (!WalkPathSteps(client, report)) return;
  CaughtFault fault;
  {
    const WatchedCall watch("LoadLibraryA", kStepLoad, kClientCallLimitMilliseconds);
    const CaughtFaultWatch faults;
    client.stage = LoadClientLibrary(client.trace, client.module);
    fault = faults.Fault();
  }
  if (!Reported(report, LoadStep(client, fault))) return;
  // The handshake into a record with room after it.
  GuardedRecord<ClientSignature> signature;
  {
    const WatchedCall watch(kStepGetSignature, kStepGetSignature, kClientCallLimitMilliseconds);
    client.stage =
        VerifyAndBindClient(client.module, run.expected, *signature.Get(), client.entryPoints);
  }
  client.trace.signature = signature.Value();
  client.signaturePastEnd = signature.BytesPastEnd();
}

}  // namespace probe
