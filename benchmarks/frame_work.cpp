/*
 * Runs one frame at a fixed 1/60 second step, updating inputs first so the queries see the result.
 */
#include "benchmarks/frame_work.h"

namespace {
constexpr double kElapsedSeconds = 1.0 / 60.0;
}

void RunFrame(InternalsPlugin& plugin, double (&values)[kCameraControlCount]) {
  plugin.UpdateInputs(kElapsedSeconds);
  for (int i = 0; i < kCameraControlCount; ++i) plugin.ReadControl(kCameraControlNames[i], values[i]);
}
