#include "tools/probe/doctor/live/record_steps.h"

#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/shared/printable_text.h"
#include "tools/probe/shared/recording_picture.h"
#include "tracker_client/client_constants.h"
#include "tracker_client/client_loader.h"

namespace probe {

namespace {

constexpr char kRecordAdvice[] =
    "Give --record a file in a folder that exists and that you may write to, on a disk with "
    "room for it (an hour takes about 20 MB).";

constexpr char kPictureAdvice[] =
    "Give --plot a file in a folder that exists and that you may write to; the recording "
    "itself is written, and \"trackir-probe plot\" draws it later.";

// The folder as the registry holds it, shown as the doctor shows it.
void CopyClientFolder(RecordingHeader& header) {
  char folder[kClientPathCapacity] = {};
  ClientValueFacts facts;
  if (LocateClientFolder(folder, sizeof folder, facts) != LocateOutcome::kFound) return;
  const std::string shown = PrintableText(folder);
  std::snprintf(header.folder, sizeof header.folder, "%s", shown.c_str());
  header.folderRecorded = 1;
}

}  // namespace

void LiveRecording::Start(const TrackingSession& session, std::uint16_t profileId) {
  if (!Asked()) return;
  EndWorkerIfOrphaned();
  RecordingHeader header = RecordingHeaderNow(TRACKIR_PROBE_VERSION, profileId);
  header.versionAnswered = session.VersionAnswered() ? 1 : 0;
  header.version = session.AnsweredVersion();
  if (options_.recordFolder) CopyClientFolder(header);
  started_ = recorder_.Start(options_.recordPath, options_.replace, header, error_);
}

void LiveRecording::Report(StepReport& report) {
  if (!Asked()) return;
  if (options_.sampleSeconds <= 0.0) {
    report.Step({kStepRecord, StepOutcome::kFailed,
                 "nothing recorded: --sample-seconds 0 reads no frames",
                 "Give --sample-seconds the time to record, up to 3600 seconds."});
    return;
  }
  if (!started_ || !recorder_.Finish(error_)) {
    report.Step({kStepRecord, StepOutcome::kFailed, error_, kRecordAdvice});
    return;
  }
  report.Step({kStepRecord, StepOutcome::kPassed,
               "recorded " + std::to_string(recorder_.Frames()) + " frames in " +
                   options_.recordPath +
                   (options_.recordFolder ? ", with the client's folder"
                                          : ", without the client's folder (--record-folder "
                                            "records it)"),
               ""});
  if (options_.plotPath.empty()) return;
  std::string error;
  if (DrawRecordingFile(options_.recordPath, options_.plotPath, options_.replace, error)) {
    report.Step({kStepPicture, StepOutcome::kPassed,
                 "drew the recording in " + options_.plotPath + ": open it in a web browser",
                 ""});
  } else {
    report.Step({kStepPicture, StepOutcome::kFailed, error, kPictureAdvice});
  }
}

}  // namespace probe
