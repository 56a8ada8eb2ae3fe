// The doctor's --record and --plot around the live sample: the recording started once
// tracking has, and the steps that say what was written.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_RECORD_STEPS_H
#define TOOLS_PROBE_DOCTOR_LIVE_RECORD_STEPS_H

#include <cstdint>
#include <string>

#include "tools/probe/checks/report/step_report.h"
#include "tools/probe/command_line/doctor_options.h"
#include "tools/probe/doctor/live/session_recorder.h"
#include "tools/probe/doctor/live/tracking_session.h"

namespace probe {

// What a live stage does with its recording: nothing without --record.
class LiveRecording {
 public:
  explicit LiveRecording(const DoctorOptions& options) : options_(options) {}
  bool Asked() const { return !options_.recordPath.empty(); }
  // Makes the file once tracking has started (the header holds the client's answer to
  // NP_QueryVersion, and profileId, the one registered); a file that cannot be made is
  // reported by Report.
  void Start(const TrackingSession& session, std::uint16_t profileId);
  FrameRowSink& Rows() { return recorder_; }
  std::size_t RowsWritten() const { return recorder_.Frames(); }
  // The record step, and the picture step with --plot.
  void Report(StepReport& report);

 private:
  const DoctorOptions& options_;
  SessionRecorder recorder_;
  bool started_ = false;
  std::string error_;
};

}  // namespace probe

#endif
