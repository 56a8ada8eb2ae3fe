#include "benchmarks/frame_work.h"

namespace {
constexpr double kElapsedSeconds = 1.0 / 60.0;
}

void RunFrame(InternalsPlugin& plugin, double (&values)[kControlCount]) {
  plugin.UpdateInputs(kElapsedSeconds);
  for (int i = 0; i < kControlCount; ++i) plugin.ReadControl(kControlNames[i], values[i]);
}
