// The live frames step: the verdict on the frames the live stage read, in words.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_LIVE_FRAMES_STEP_H
#define TOOLS_PROBE_DOCTOR_LIVE_LIVE_FRAMES_STEP_H

#include <string>

#include "tools/probe/checks/report/doctor_step.h"
#include "tools/probe/doctor/live/frame_tally.h"

namespace probe {

struct LiveFramesJudgement {
  DoctorStep step;
  std::string whenPassed;  // what the verdict says when the step does not fail
};

// interrupted: Ctrl+C ended the sample early.
LiveFramesJudgement JudgeLiveFrames(const FrameTally& tally, bool interrupted);

}  // namespace probe

#endif
