#include "tools/probe/shared/host_run.h"

#include <windows.h>

#include <limits>

#include "tools/msvc_host/msvc_plugin_calls.h"
#include "tools/probe/shared/run_clock.h"

namespace probe {

namespace {

void ReadControls(void* handle, ControlReading (&controls)[kCameraControlCount]) {
  for (std::size_t i = 0; i < kCameraControlCount; ++i) {
    double value = std::numeric_limits<double>::quiet_NaN();
    controls[i].answered = msvc_host::ReadControl(handle, kCameraControlNames[i], value);
    controls[i].value = value;
  }
}

}  // namespace

RunOutcome RunAsHost(const PluginLibrary& plugin, ProbeWindow& window, const RunLimits& limits,
                     RunView& view, const std::atomic<bool>& stopRequested) {
  RunOutcome outcome = {false, 0, 0};
  void* handle = plugin.CreateObject();
  if (handle == nullptr) return outcome;
  outcome.objectCreated = true;
  msvc_host::CallVoid(handle, msvc_host::kBeginPlugin);
  msvc_host::CallVoid(handle, msvc_host::kEnterActive);
  const bool wantsViewInfo = msvc_host::CallBool(handle, msvc_host::kWantsViewInfo);
  if (wantsViewInfo) {
    msvc_host::ViewInfoRecord info = {};
    info.windowHandle = window.Handle();
    msvc_host::UpdateViewInfo(handle, info);
  }
  view.Start(RunStart{&plugin, window.Handle(), window.Kind(), wantsViewInfo, limits.rate});

  const RunClock clock;
  double previousUpdate = 0.0;
  long update = 0;
  RunEnd end = RunEnd::kInterrupted;
  for (;;) {
    if (limits.updates > 0 && update >= limits.updates) {
      end = RunEnd::kUpdateLimit;
      break;
    }
    // At a low rate the next update may lie far beyond the time limit (or be infinite).
    const double nextUpdate = static_cast<double>(update) / limits.rate;
    WaitUntil(clock,
              limits.seconds > 0.0 && limits.seconds < nextUpdate ? limits.seconds : nextUpdate,
              stopRequested);
    if (stopRequested.load()) {
      end = RunEnd::kInterrupted;
      break;
    }
    const double now = clock.Seconds();
    if (limits.seconds > 0.0 && now >= limits.seconds) {
      end = RunEnd::kTimeLimit;
      break;
    }
    window.PumpMessages();
    ++update;
    msvc_host::UpdateInputs(handle, now - previousUpdate);
    previousUpdate = now;

    UpdateReading reading = {};
    reading.update = update;
    reading.secondsElapsed = now;
    reading.providesInputs = msvc_host::CallBool(handle, msvc_host::kProvidesInputs);
    if (reading.providesInputs) ++outcome.updatesWithInputs;
    ReadControls(handle, reading.controls);
    view.Update(reading);
  }

  msvc_host::CallVoid(handle, msvc_host::kExitActive);
  msvc_host::CallVoid(handle, msvc_host::kEndPlugin);
  plugin.DestroyObject(handle);
  outcome.updates = update;
  view.Finish(outcome, end);
  return outcome;
}

}  // namespace probe
