// The doctor's live stage: the client started the way the plugin starts it after the
// host's first window, frames read as the plugin reads them, and the client stopped.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_H
#define TOOLS_PROBE_DOCTOR_LIVE_H

#include <cstdio>
#include <string>
#include <vector>

#include "doctor.h"

namespace probe {

// Reads frames for sampleSeconds and appends the stage's steps, printing each. Tracking
// is stopped and the client released on every way out, Ctrl+C included. Returns the
// sentence the verdict adds when no step failed.
std::string ExamineLiveFrames(double sampleSeconds, std::vector<DoctorStep>& steps,
                              std::FILE* out);

}  // namespace probe

#endif
