/*
 * Runs the client through the plugin's own load, start and stop functions, reads frames at a
 * steady pace in between, and turns the tally of those frames into a verdict. A session object
 * owns the client, so that early returns stop it too. The version query is rerouted through a
 * recorder that leaves its answer in file-level variables, which the wording of the start step
 * reads afterwards. Each step is printed and flushed as it is known, and also appended to the
 * caller's list.
 */
#include "doctor_live.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "console_stop.h"
#include "doctor_step_names.h"
#include "frame_tally.h"
#include "probe_window.h"
#include "run_clock.h"
#include "tracker_client/client_loader.h"
#include "tracker_client/tracking.h"

namespace probe {

namespace {

constexpr double kReadsPerSecond = 60.0;

// The plugin's start sequence asks NP_QueryVersion once and ignores the answer. The
// doctor hands it this in place of the client's entry point, which it calls unchanged,
// so that the answer can be shown without a call the plugin does not make.
NpQueryVersionFn clientQueryVersion = nullptr;
// Kept at file level, like the pointer above, because an entry point is a plain function pointer
// and can carry no object with it. One session at a time can therefore use them.
bool versionAnswered = false;
std::uint64_t answeredVersion = 0;

// Passes the argument and the result through unchanged, so the start sequence sees what the client
// itself would have given. The pointer must not be null, since the answer is read back through it.
int RecordQueryVersion(std::uint64_t* version) {
  const int result = clientQueryVersion(version);
  versionAnswered = true;
  answeredVersion = *version;
  return result;
}

// The digits are a minimum, padded with zeros, and leave out the 0x: a value of 42 with 4 digits
// gives 0x002A.
std::string Hex(unsigned long long value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, value);
  return text;
}

// The client loaded, bound and started by the plugin's own code; stopped and released by
// it when this ends, however it ends.
class TrackingSession {
 public:
  TrackingSession() = default;
  ~TrackingSession() { Stop(); }
  TrackingSession(const TrackingSession&) = delete;
  TrackingSession& operator=(const TrackingSession&) = delete;

  // Any stage but kLoaded counts as failure here, yet a client may stay loaded after one, for
  // instance when its texts differ. The destructor's Stop covers that case too.
  bool Load() {
    return LoadClient(kBuildHandshake, module_, entryPoints_) == LoadStage::kLoaded;
  }

  bool Start(HWND window) {
    // A copy is altered, so entryPoints_ keeps the client's real functions for the reads and for
    // the stop.
    ClientEntryPoints seen = entryPoints_;
    // Must be set before StartTracking, which may reach RecordQueryVersion and through it this
    // pointer.
    clientQueryVersion = entryPoints_.NP_QueryVersion;
    versionAnswered = false;
    // A missing entry point stays null, so that StartTracking still sees it as missing.
    if (seen.NP_QueryVersion != nullptr) seen.NP_QueryVersion = RecordQueryVersion;
    return StartTracking(seen, window, kProgramProfileId);
  }

  const ClientEntryPoints& EntryPoints() const { return entryPoints_; }

  // What the stop sequence did, in words; empty once it has run.
  std::string Stop() {
    // Makes a second call harmless: after an explicit Stop the destructor finds the flag set and
    // does nothing.
    if (stopped_) return "";
    stopped_ = true;
    // The words follow from which entry points exist, not from what the calls answer.
    std::string done = entryPoints_.NP_StopDataTransmission != nullptr
                           ? "stopped data transmission"
                           : "could not stop data transmission (no NP_StopDataTransmission)";
    done += entryPoints_.NP_UnregisterWindowHandle != nullptr
                ? ", unregistered the window"
                : ", did not unregister the window (no NP_UnregisterWindowHandle)";
    StopTracking(module_, entryPoints_);
    return done + " and released the client";
  }

 private:
  HMODULE module_ = nullptr;
  ClientEntryPoints entryPoints_ = {};
  bool stopped_ = false;
};

// Meaningful only after a successful Start, which resets and then fills the recorded version.
std::string StartFinding(const ProbeWindow& window) {
  std::string finding = "profile id " + std::to_string(kProgramProfileId) + " (" +
                        Hex(kProgramProfileId, 4) + ") registered with a " + window.Kind() +
                        ", data mask " + std::to_string(kRequestedDataMask) +
                        " requested, data transmission started; ";
  finding += versionAnswered ? "NP_QueryVersion answered " + Hex(answeredVersion, 4)
                             : std::string("no NP_QueryVersion to ask");
  return finding;
}

// Samples on the calling thread, which also has to serve the window's messages. Without NP_GetData
// the tally comes back empty.
FrameTally ReadFrames(const ClientEntryPoints& entryPoints, ProbeWindow& window,
                      double sampleSeconds, const std::atomic<bool>& stopRequested) {
  FrameTally tally;
  if (entryPoints.NP_GetData == nullptr) return tally;
  // Two seconds make 120 reads. At least two are made however short the sample, because a new
  // frame shows only against an earlier one.
  const long reads = std::max(2L, std::lround(sampleSeconds * kReadsPerSecond));
  const RunClock clock;
  for (long i = 0; i < reads; ++i) {
    // Each read has its own due time counted from the start, so a late read does not push back the
    // rest: read 30 is due at 0.5 seconds whatever happened before it.
    WaitUntil(clock, static_cast<double>(i) / kReadsPerSecond, stopRequested);
    // Looked at after the wait, where Ctrl+C is most likely to arrive, so that no further frame is
    // asked for once a stop is requested.
    if (stopRequested.load()) break;
    window.PumpMessages();
    // Cleared for each read, so nothing from the previous frame can pass for new data.
    ClientFrame frame = {};
    entryPoints.NP_GetData(&frame);
    tally.Add(frame, clock.Seconds());
  }
  return tally;
}

constexpr char kRunAgain[] =
    "Run the doctor again; if this persists, reinstall the TrackIR software.";

}  // namespace

std::string ExamineLiveFrames(double sampleSeconds, std::vector<DoctorStep>& steps,
                              std::FILE* out) {
  std::fprintf(out,
               "\nLive frames, as the plugin reads them once the host's window is there "
               "(%g s, %g reads per second):\n",
               sampleSeconds, kReadsPerSecond);
  std::fflush(out);
  // Flushed at once so that the steps so far are already visible if a later call into the client
  // hangs or crashes.
  const auto report = [&](DoctorStep step) {
    PrintDoctorStep(step, out);
    std::fflush(out);
    steps.push_back(std::move(step));
  };

  // Declared in this order so that the stop sequence runs first, while the window
  // still exists, and the console's stop events wait for it.
  ConsoleStopRequest stopRequest;
  ProbeWindow window(WindowChoice::kMessageOnly);
  TrackingSession session;
  if (window.Handle() == nullptr) {
    report({kStepStartTracking, StepOutcome::kFailed,
            "could not make a message-only window to register with the client",
            "Windows refused the doctor a window. " + std::string(kRunAgain)});
    return "";
  }
  if (!session.Load()) {
    report({kStepStartTracking, StepOutcome::kFailed,
            "the plugin's load of the client failed this time, though every step above passed",
            kRunAgain});
    return "";
  }
  if (!session.Start(window.Handle())) {
    report({kStepStartTracking, StepOutcome::kFailed,
            "the plugin's start sequence stopped at a missing entry point",
            kAdviceMissingEntryPoint});
    // Entry points before the missing one may already have been called, so the stop sequence runs
    // here and is reported as a step of its own.
    report({kStepStopTracking, StepOutcome::kPassed, session.Stop(), ""});
    return "";
  }
  report({kStepStartTracking, StepOutcome::kPassed, StartFinding(window), ""});

  const FrameTally tally =
      ReadFrames(session.EntryPoints(), window, sampleSeconds, stopRequest.Requested());
  // Stopped before the frames are judged, so the client is not kept running while results are
  // worked out and printed.
  const std::string stopped = session.Stop();
  // Must follow Stop: it lets a waiting console stop event go on, and the process may end soon
  // after.
  stopRequest.CleanUpDone();

  std::string sentence;
  report(tally.Judge(stopRequest.Requested().load(), sentence));
  report({kStepStopTracking, StepOutcome::kPassed, stopped, ""});
  return sentence;
}

}  // namespace probe
