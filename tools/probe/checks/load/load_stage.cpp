#include "tools/probe/checks/load/load_stage.h"

#include <cstring>
#include <string>

#include "tools/probe/checks/load/client_file_step.h"
#include "tools/probe/checks/load/folder_steps.h"
#include "tools/probe/checks/load/load_words.h"
#include "tools/probe/checks/load/registry_steps.h"
#include "tools/probe/checks/report/step_catalogue.h"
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

void ExamineRegistry(CheckRun& run, StepReport& report) {
  report.Heading("Tracker client, as the plugin finds it when the host starts it:");
  ExaminedClient& client = run.client;
  client.trace = ClientLoadTrace{};
  // The load's path phase: the registry read, the folder and the file name appended. A
  // step the plugin would pass may still fail here (a path the narrow loader cannot open
  // on Windows, say): the doctor stops there, with no client loaded.
  client.stage = MakeClientPath(client.trace);
  const ClientPath made(client);
  if (client.stage != LoadStage::kKeyNotOpened) report.Step(RegistryKeyOpenedStep());
  report.Step(RegistryStep(client.stage, client.trace.facts, made.folder.c_str()));
}

void ExamineFolder(CheckRun& run, StepReport& report) {
  report.Step(FolderStep(ClientPath(run.client).folder));
}

void ExamineFullPath(CheckRun& run, StepReport& report) {
  const ClientPath made(run.client);
  report.Step(FullPathStep(made.client.stage != LoadStage::kPathTooLong, made.path));
}

void ExamineClientFile(CheckRun& run, StepReport& report) {
  const ClientPath made(run.client);
  report.Step(ClientFileStep(made.folder, made.path));
}

void ExamineLoad(CheckRun& run, StepReport& report) {
  ExaminedClient& client = run.client;
  CaughtFault fault;
  {
    const WatchedCall watch("LoadLibraryA", kStepLoad, kClientCallLimitMilliseconds);
    const CaughtFaultWatch faults;
    client.stage = LoadClientLibrary(client.trace, client.module);
    fault = faults.Fault();
  }
  report.Step(LoadStep(client, fault));
}

void AskClientSignature(CheckRun& run, StepReport& report) {
  ExaminedClient& client = run.client;
  // The handshake into a record with room after it.
  GuardedRecord<ClientSignature> signature;
  {
    const WatchedCall watch(kStepGetSignature, kStepGetSignature, kClientCallLimitMilliseconds);
    client.stage =
        VerifyAndBindClient(client.module, run.expected, *signature.Get(), client.entryPoints);
  }
  client.trace.signature = signature.Value();
  client.signaturePastEnd = signature.BytesPastEnd();
  if (!client.SignatureAnswered()) {
    report.Step({kStepGetSignature, StepOutcome::kFailed,
                 "missing: without it the client cannot be verified, so the plugin refuses it",
                 "This NPClient64.dll is not the tracker vendor's client: install the TrackIR "
                 "software, or point the registry value at its folder."});
  } else if (client.signaturePastEnd != 0) {
    report.Step({kStepGetSignature, StepOutcome::kFailed,
                 DescribeOverrun(kStepGetSignature, "handshake", sizeof(ClientSignature),
                                 client.signaturePastEnd),
                 kOverrunAdvice});
  } else {
    report.Step({kStepGetSignature, StepOutcome::kPassed, "exported, and answered", ""});
  }
}

}  // namespace probe
