// The dropouts step: when in the sample the camera would have stopped following the user,
// said as the user sees it in the host, and what to check.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_DROPOUTS_STEP_H
#define TOOLS_PROBE_DOCTOR_LIVE_DROPOUTS_STEP_H

#include "tools/probe/doctor/live/dropout_tally.h"
#include "tools/probe/doctor/live/live_frames_step.h"

namespace probe {

// A note for any dropout, passed when there was none.
LiveFramesJudgement JudgeDropouts(const DropoutSummary& summary);

}  // namespace probe

#endif
