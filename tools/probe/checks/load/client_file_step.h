// The client file step: what is at the client's path, before Windows is asked to load it.
#ifndef TOOLS_PROBE_CHECKS_LOAD_CLIENT_FILE_STEP_H
#define TOOLS_PROBE_CHECKS_LOAD_CLIENT_FILE_STEP_H

#include <string>

#include "tools/probe/checks/report/doctor_step.h"

namespace probe {

// A missing file, the 32-bit client's name alone, a file that is no Windows library or
// one for another processor each fail with their own finding.
DoctorStep ClientFileStep(const std::string& folder, const std::string& path);

}  // namespace probe

#endif
