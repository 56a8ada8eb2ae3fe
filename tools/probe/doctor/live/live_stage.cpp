#include "tools/probe/doctor/live/live_stage.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "tools/probe/doctor/handshake/entry_points_stage.h"
#include "tools/probe/doctor/live/frame_tally.h"
#include "tools/probe/doctor/live/live_frames_step.h"
#include "tools/probe/doctor/live/record_steps.h"
#include "tools/probe/doctor/live/tracking_session.h"
#include "tools/probe/doctor/report/step_names.h"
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
  std::string finding = "profile id " + std::to_string(profileId) + " (" +
                        Hex(profileId, 4) + ") registered with a " + window.Kind() +
                        ", data mask " + std::to_string(kRequestedDataMask) +
                        " requested, data transmission started; ";
  finding += session.VersionAnswered()
                 ? "NP_QueryVersion answered " + Hex(session.AnsweredVersion(), 4)
                 : std::string("no NP_QueryVersion to ask");
  return finding;
}

// Reads frames at kReadsPerSecond for the sample (at least two), as the plugin reads them,
// and hands each to rows with what the plugin's frame rules make of it. The rules start
// from the state a freshly loaded plugin has.
void ReadFrames(const ClientEntryPoints& entryPoints, ProbeWindow& window, double sampleSeconds,
                const std::atomic<bool>& stopRequested, FrameRowSink& rows) {
  if (entryPoints.NP_GetData == nullptr) return;
  const long reads = std::max(2L, std::lround(sampleSeconds * kReadsPerSecond));
  SamplingState sampling = {0, 0};
  HeadPose pose = {};
  const RunClock clock;
  for (long i = 0; i < reads; ++i) {
    WaitUntil(clock, static_cast<double>(i) / kReadsPerSecond, stopRequested);
    if (stopRequested.load()) break;
    window.PumpMessages();
    FrameRow row = {};
    const double called = clock.Seconds();
    ReadClientFrame(entryPoints, row.frame);
    row.seconds = clock.Seconds();
    row.callSeconds = row.seconds - called;
    row.outcome = ApplyFrame(row.frame, sampling, pose);
    row.pose = pose;
    rows.Add(row);
  }
}

}  // namespace

void ExamineLiveFrames(DoctorRun& run, StepReport& report) {
  const double sampleSeconds = run.options.sampleSeconds;
  LiveRecording recording(run.options);
  if (sampleSeconds <= 0.0) {
    report.WhenPassed("Live frames were not read (--sample-seconds 0).");
    recording.Report(report);
    return;
  }
  report.Heading(Heading(sampleSeconds));

  // Declared in this order so that the stop sequence runs first, while the window
  // still exists, and the console's stop events wait for it.
  ConsoleStopRequest stopRequest;
  ProbeWindow window(WindowChoice::kMessageOnly);
  if (window.Handle() == nullptr) {
    report.Step({kStepStartTracking, StepOutcome::kFailed,
                 "could not make a message-only window to register with the client",
                 "Windows refused the doctor a window. " + std::string(kRunAgain)});
    return;
  }
  TrackingSession session(run.client.module, run.client.entryPoints);
  if (!session.Start(window.Handle(), run.profileId)) {
    report.Step({kStepStartTracking, StepOutcome::kFailed,
                 "the plugin's start sequence stopped at a missing entry point",
                 kAdviceMissingEntryPoint});
    report.Step({kStepStopTracking, StepOutcome::kPassed, session.Stop(), ""});
    return;
  }
  report.Step({kStepStartTracking, StepOutcome::kPassed,
               StartFinding(window, session, run.profileId), ""});

  FrameTally tally;
  recording.Start(session, run.profileId);
  BothFrameRowSinks rows(tally, recording.Rows());
  ReadFrames(session.EntryPoints(), window, sampleSeconds, stopRequest.Requested(),
             recording.Asked() ? static_cast<FrameRowSink&>(rows) : tally);
  const std::string stopped = session.Stop();
  stopRequest.CleanUpDone();

  const LiveFramesJudgement judgement = JudgeLiveFrames(tally, stopRequest.Requested().load());
  report.Step(judgement.step);
  report.Step({kStepStopTracking, StepOutcome::kPassed, stopped, ""});
  recording.Report(report);
  if (judgement.step.outcome != StepOutcome::kFailed) report.WhenPassed(judgement.whenPassed);
}

}  // namespace probe
