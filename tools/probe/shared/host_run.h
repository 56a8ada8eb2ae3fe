// Drives a plugin through the calls a host makes, from creation to destruction, with
// input updates at a fixed rate, and hands each update's answers to a view.
#ifndef TOOLS_PROBE_SHARED_HOST_RUN_H
#define TOOLS_PROBE_SHARED_HOST_RUN_H

#include <atomic>

#include "pose/camera_control_names.h"
#include "tools/probe/shared/plugin_library.h"
#include "tools/probe/shared/probe_window.h"

namespace probe {

struct RunLimits {
  double rate = 60.0;    // updates per second
  double seconds = 0.0;  // 0: none
  long updates = 0;      // 0: none
};

struct RunStart {
  const PluginLibrary* plugin;
  HWND window;
  const char* windowKind;
  bool wantsViewInfo;
  double rate;
};

struct ControlReading {
  bool answered;  // what ReadControl returned
  double value;   // what it wrote (NaN when it wrote nothing)
};

struct UpdateReading {
  long update;            // 1 for the first input update
  double secondsElapsed;  // since the first update
  bool providesInputs;
  ControlReading controls[kCameraControlCount];
};

enum class RunEnd { kUpdateLimit, kTimeLimit, kInterrupted };

// What the probe says after a run.
struct RunOutcome {
  bool objectCreated;  // false: CreatePluginObject gave null, and nothing else was called
  long updates;
  long updatesWithInputs;  // ProvidesInputs answered true
};

class RunView {
 public:
  virtual ~RunView() = default;
  virtual void Start(const RunStart& start) = 0;
  virtual void Update(const UpdateReading& reading) = 0;
  virtual void Finish(const RunOutcome& outcome, RunEnd end) = 0;
};

// CreatePluginObject, BeginPlugin, EnterActive, WantsViewInfo and UpdateViewInfo with
// the window; then each update: UpdateInputs, ProvidesInputs and the twelve ReadControl
// queries; then ExitActive, EndPlugin and DestroyPluginObject. Runs until a limit is
// reached or stopRequested becomes true. A time limit holds at any rate: the wait for
// the next update ends at the limit.
RunOutcome RunAsHost(const PluginLibrary& plugin, ProbeWindow& window, const RunLimits& limits,
                     RunView& view, const std::atomic<bool>& stopRequested);

}  // namespace probe

#endif
