#include "tools/probe/doctor/live/live_stage.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "tools/probe/checks/plugin_record/plugin_handshake.h"
#include "tools/probe/checks/report/shared_advice.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/worker/call_limits.h"
#include "tools/probe/checks/worker/guarded_record.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tools/probe/doctor/live/dropouts_step.h"
#include "tools/probe/doctor/live/frame_tally.h"
#include "tools/probe/doctor/live/live_frames_step.h"
#include "tools/probe/doctor/live/record_steps.h"
#include "tools/probe/doctor/live/sample_progress.h"
#include "tools/probe/doctor/live/tracking_session.h"
#include "tools/probe/shared/console_stop.h"
#include "tools/probe/shared/probe_window.h"
#include "tools/probe/shared/run_clock.h"
#include "tracker_client/client_constants.h"
#include "tracker_client/tracking.h"

namespace probe {

namespace {

constexpr double kReadsPerSecond = 60.0;

constexpr char kRunAgain[] =
    "Run the doctor again; if this persists, reinstall the TrackIR software.";

std::string Hex(unsigned long long value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, value);
  return text;
}

std::string Heading(double sampleSeconds) {
  char text[160];
  std::snprintf(text, sizeof text,
                "Live frames, as the plugin reads them once the host's window is there "
                "(%g s, %g reads per second):",
                sampleSeconds, kReadsPerSecond);
  return text;
}

std::string StartFinding(const ProbeWindow& window, const TrackingSession& session,
                         std::uint16_t profileId) {
  std::string finding =
      "the tracker software was asked to send your head's pose, as the plugin asks it (profile "
      "id " + ProfileIdWords(profileId) + " registered with a " + window.Kind() +
      ", data mask " + std::to_string(kRequestedDataMask) +
      " requested, data transmission started; ";
  finding += session.VersionAnswered()
                 ? "NP_QueryVersion answered " + Hex(session.AnsweredVersion(), 4)
                 : std::string("no NP_QueryVersion to ask");
  return finding + ")";
}

// Reads frames at kReadsPerSecond for the sample's wall time (at least two), as the
// plugin reads them but each into a record with room after it, and hands each to rows
// with what the plugin's frame rules make of it (from the state a freshly loaded plugin
// has). A read that comes late takes the next tick, so a slow client gets fewer reads,
// not a longer sample. Returns how far a client wrote past the frame's end, 0 when it
// never did; reading stops at the first such frame.
std::size_t ReadFrames(const ClientEntryPoints& entryPoints, ProbeWindow& window,
                       double sampleSeconds, const std::atomic<bool>& stopRequested,
                       FrameRowSink& rows) {
  if (entryPoints.NP_GetData == nullptr) return 0;
  SamplingState sampling = {0, 0};
  HeadPose pose = {};
  GuardedRecord<ClientFrame> frame;
  const RunClock clock;
  for (long tick = 0, reads = 0;; ++tick, ++reads) {
    tick = std::max(tick, static_cast<long>(std::floor(clock.Seconds() * kReadsPerSecond)));
    const double due = static_cast<double>(tick) / kReadsPerSecond;
    if (due >= sampleSeconds && reads >= 2) return 0;
    WaitUntil(clock, due, stopRequested);
    if (stopRequested.load()) return 0;
    window.PumpMessages();
    frame.Reset();
    const double called = clock.Seconds();
    {
      const WatchedCall watch("NP_GetData", kStepLiveFrames, kFrameCallLimitMilliseconds);
      ReadClientFrame(entryPoints, *frame.Get());
    }
    FrameRow row = {};
    row.seconds = clock.Seconds();
    row.callSeconds = row.seconds - called;
    row.frame = frame.Value();
    row.outcome = ApplyFrame(row.frame, sampling, pose);
    row.pose = pose;
    rows.Add(row);
    if (const std::size_t pastEnd = frame.BytesPastEnd()) return pastEnd;
  }
}

// After a hang or a fault, the worker's stop thread runs the plugin's stop sequence on
// this session, as long as the live stage holds it.
class EmergencyStop {
 public:
  explicit EmergencyStop(TrackingSession& session) : link_(WorkerLink::Get()) {
    if (link_ == nullptr) return;
    link_->SetEmergencyStop([&session] {
      session.PinClient();
      const std::string done = session.Stop();
      return done.empty() ? std::vector<std::string>{} : std::vector<std::string>{done};
    });
  }
  ~EmergencyStop() {
    if (link_ != nullptr) link_->SetEmergencyStop(nullptr);
  }
  EmergencyStop(const EmergencyStop&) = delete;
  EmergencyStop& operator=(const EmergencyStop&) = delete;

 private:
  WorkerLink* link_;
};

}  // namespace

void ExamineLiveFrames(CheckRun& run, StepReport& report) {
  const double sampleSeconds = run.options.sampleSeconds;
  LiveRecording recording(run.options);
  if (sampleSeconds <= 0.0) {
    report.WhenPassed("Live frames were not read (--sample-seconds 0).");
    recording.Report(report);
    return;
  }
  report.Heading(Heading(sampleSeconds));

  // In the worker, Ctrl+C comes from the parent; a closing console still waits here
  // until the stop sequence has run.
  WorkerLink* const link = WorkerLink::Get();
  // Declared in this order so that the stop sequence runs first, while the window
  // still exists, and the console's stop events wait for it.
  ConsoleStopRequest stopRequest;
  const std::atomic<bool>& stopRequested =
      link != nullptr ? link->StopRequested() : stopRequest.Requested();
  ProbeWindow window(WindowChoice::kMessageOnly);
  if (window.Handle() == nullptr) {
    report.Step({kStepStartTracking, StepOutcome::kFailed,
                 "the camera will not move: the doctor could not make the window it registers "
                 "with the client (a message-only window)",
                 "Windows refused the doctor a window. " + std::string(kRunAgain)});
    return;
  }
  TrackingSession session(run.client.module, run.client.entryPoints);
  const EmergencyStop emergencyStop(session);
  if (!session.Start(window.Handle(), run.profileId)) {
    report.Step({kStepStartTracking, StepOutcome::kFailed,
                 "the camera will not move: the plugin's start sequence stopped at a missing "
                 "entry point",
                 kAdviceMissingEntryPoint});
    report.Step({kStepStopTracking, StepOutcome::kPassed, session.Stop(), ""});
    return;
  }
  report.Step({kStepStartTracking, StepOutcome::kPassed,
               StartFinding(window, session, run.profileId), ""});

  FrameTally tally;
  recording.Start(session, run.profileId);
  BothFrameRowSinks rows(tally, recording.Rows());
  if (link != nullptr) {
    link->StageBegins(kStepLiveFrames, static_cast<unsigned long>(sampleSeconds * 1000.0) +
                                           kSampleMarginMilliseconds);
  }
  SampleProgress progress(
      recording.Asked() ? static_cast<FrameRowSink&>(rows) : tally, sampleSeconds,
      recording.Asked() ? std::function<std::size_t()>([&recording] { return recording.RowsWritten(); })
                        : nullptr,
      [&report](const std::string& line) { report.Progress(line); });
  const std::size_t pastEnd =
      ReadFrames(session.EntryPoints(), window, sampleSeconds, stopRequested, progress);
  if (link != nullptr) link->StageEnds();

  // Judged before the stop sequence, so that a stop that hangs leaves this step shown.
  const LiveFramesJudgement judgement =
      pastEnd != 0 ? LiveFramesJudgement{{kStepLiveFrames, StepOutcome::kFailed,
                                          "the host could crash while the camera moves: " +
                                          DescribeOverrun("NP_GetData", "frame",
                                                          sizeof(ClientFrame), pastEnd) +
                                              " at read " + std::to_string(tally.FramesRead()),
                                          kOverrunAdvice},
                                         ""}
                   : JudgeLiveFrames(tally, stopRequested.load());
  report.Step(judgement.step);
  // When the frames gave the camera a pose at all, the moments they did not.
  const bool usable = judgement.step.outcome != StepOutcome::kFailed;
  const LiveFramesJudgement dropouts = usable ? JudgeDropouts(tally.Dropouts()) : LiveFramesJudgement{};
  if (usable) report.Step(dropouts.step);
  const std::string stopped = session.Stop();
  stopRequest.CleanUpDone();
  report.Step({kStepStopTracking, StepOutcome::kPassed, stopped, ""});
  recording.Report(report);
  if (usable) {
    report.WhenPassed(judgement.whenPassed);
    if (!dropouts.whenPassed.empty()) report.WhenPassed(dropouts.whenPassed);
  }
}

}  // namespace probe
