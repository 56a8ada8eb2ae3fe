#include "tools/probe/selftest/replay_command.h"

#include <string>
#include <vector>

#include "tools/probe/checks/report/printed_report.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/selftest/replayed_recording.h"
#include "pose/camera_control_names.h"
#include "tools/probe/selftest/answer_words.h"
#include "tools/probe/selftest/client_session.h"
#include "tools/probe/selftest/selftest_checks.h"
#include "tools/probe/selftest/test_bench.h"
#include "tools/probe/shared/console_stop.h"
#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

constexpr char kStepReplay[] = "replay";

// A control's answers match when ReadControl returned the same, and, when it answered
// true, wrote the same bits (a recording keeps no value for a false answer).
bool SameAnswer(const RecordingAnswer& recorded, const ControlReading& now) {
  return (recorded.answered != 0) == now.answered &&
         (!now.answered || SameBits(recorded.value, now.value));
}

DoctorStep CompareAnswers(const ReplayedRecording& recording, const ClientSession& session) {
  for (std::size_t i = 0; i < session.updates.size(); ++i) {
    const RecordingFrame& row = recording.Row(i);
    for (std::size_t c = 0; c < static_cast<std::size_t>(kCameraControlCount); ++c) {
      const ControlReading& now = session.updates[i].reading.controls[c];
      if (!SameAnswer(row.answers[c], now)) {
        return {kStepReplay, StepOutcome::kFailed,
                "line " + std::to_string(recording.LineOf(i)) + ", " + kCameraControlNames[c] +
                    ": recorded " +
                    AnswerWords(row.answers[c].answered != 0, row.answers[c].value,
                                row.answers[c].answered != 0) +
                    ", now " + AnswerWords(now.answered, now.value, now.answered),
                "This DLL answers that frame otherwise than the plugin that made the recording."};
      }
    }
  }
  return {kStepReplay, StepOutcome::kPassed,
          std::to_string(session.updates.size()) + " updates replayed, all answers as recorded", ""};
}

}  // namespace

int RunReplay(const SelftestOptions& options, std::FILE* out) {
  ReplayedRecording recording;
  std::string error;
  if (!recording.Read(options.recordingPath, error)) {
    PrintFormatted(stderr, "trackir-probe replay: %s\n", PrintableText(error).c_str());
    return kExitDoctorFoundFault;
  }
  if (recording.RowCount() == 0) {
    PrintFormatted(stderr, "trackir-probe replay: %s: the recording holds no frames to replay\n",
                   PrintableText(options.recordingPath).c_str());
    return kExitDoctorFoundFault;
  }
  PrintedReport printed(out);
  StepLog log(printed);
  log.Heading("trackir-probe replay: " + options.recordingPath +
              " through the plugin, its frames served by the simulated tracker client that "
              "comes with the probe");
  ConsoleStopRequest stopRequest;
  TestBench bench;
  std::string passed;
  if (SetUpBench(options.pluginPath, bench, log)) {
    ResetClient(bench);
    const ClientBeforeUpdate serveRow = [&](long update) {
      const std::size_t row = static_cast<std::size_t>(update - 1);
      if (row < recording.RowCount()) bench.client.SetFrame(recording.FrameOf(row));
    };
    std::vector<ScenarioSession> runs = {
        {"replay", RunClientSession(bench.pluginPath, bench.client,
                                    static_cast<long>(recording.RowCount()), serveRow,
                                    stopRequest.Requested())}};
    const ClientSession& session = runs.front().session;
    if (!session.pluginError.empty()) {
      log.Step({"host session", StepOutcome::kFailed, session.pluginError, kSelftestAdvice});
    } else if (session.interrupted) {
      log.Step({"host session", StepOutcome::kFailed,
                "the replay was stopped (Ctrl+C) at update " +
                    std::to_string(session.updates.size()) + ", so nothing was compared",
                ""});
    } else if (Reported(log, CheckClientAccepted(runs))) {
      const DoctorStep compared = CompareAnswers(recording, session);
      log.Step(compared);
      passed = compared.finding + ".";
    }
    log.Step(TakeDownBench(bench));
  }
  stopRequest.CleanUpDone();
  return PrintBenchVerdict(log, passed, out);
}

}  // namespace probe
