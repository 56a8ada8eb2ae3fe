// The doctor's live stage: the client started the way the plugin starts it after the
// host's first window, frames read as the plugin reads them, and the client stopped.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_LIVE_STAGE_H
#define TOOLS_PROBE_DOCTOR_LIVE_LIVE_STAGE_H

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// Start tracking, live frames and stop tracking, over the options' sample (none for 0),
// with the client the load stage bound, which the stage takes over from run.client.
// Tracking is stopped and the client released on every way out, Ctrl+C included.
void ExamineLiveFrames(CheckRun& run, StepReport& report);

}  // namespace probe

#endif
