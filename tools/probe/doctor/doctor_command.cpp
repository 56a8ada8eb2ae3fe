#include "tools/probe/doctor/doctor_command.h"

#include "tools/probe/doctor/doctor_run.h"
#include "tools/probe/doctor/handshake/entry_points_stage.h"
#include "tools/probe/doctor/handshake/handshake_stage.h"
#include "tools/probe/doctor/live/live_stage.h"
#include "tools/probe/doctor/load/load_stage.h"
#include "tools/probe/doctor/plugin_file/plugin_file_stage.h"
#include "tools/probe/doctor/report/step_log.h"
#include "tools/probe/doctor/save_texts/save_texts_stage.h"
#include "tools/probe/doctor/supervised_run.h"
#include "tools/probe/shared/console_text.h"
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

// The plugin binds the entry points only of a client it verified.
bool ClientVerified(const DoctorRun& run, const StepLog& log) {
  return ClientLoaded(run, log) && !log.AnyFailed();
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
    {ExaminePluginFile, Always},
    {ExamineClientLoad, RecordFound},
    {ExamineHandshake, ClientLoaded},
    {ExamineEntryPoints, ClientVerified},
    {SaveClientTexts, SaveTextsAsked},
    {ExamineLiveFrames, NoStepFailed},
};

}  // namespace

namespace {

// "every step passed", or, so that a note is never passed over, "no step failed, but
// mind the notes at "live frames" and "dropouts"".
std::string NoFailureWords(const std::vector<std::string>& notes) {
  if (notes.empty()) return "every step passed";
  std::string words = "no step failed, but mind the note";
  words += notes.size() == 1 ? " at " : "s at ";
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0) words += i + 1 == notes.size() ? " and " : ", ";
    words += "\"" + PrintableText(notes[i]) + "\"";
  }
  return words;
}

}  // namespace

int PrintVerdict(const StepLog& log, std::FILE* out) {
  const DoctorStep* firstFailure = log.FirstFailure();
  if (firstFailure == nullptr) {
    PrintFormatted(out, "Verdict: %s.%s\n", NoFailureWords(log.Notes()).c_str(),
                   log.PassedWords().c_str());
    return kExitSuccess;
  }
  PrintFormatted(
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

}  // namespace

int RunDoctor(const DoctorOptions& options, std::FILE* out) {
  // The client's code runs in a worker process that the doctor outlives.
  return RunSupervised(
      {"doctor", [&options](StepReport& report) { RunStages(options, report); }, nullptr,
       nullptr}, out);
}

}  // namespace probe
