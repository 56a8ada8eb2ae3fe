// The doctor command: the tracker client checked the way the plugin finds, loads and
// starts it, stage by stage, ending with a verdict.
#ifndef TOOLS_PROBE_DOCTOR_DOCTOR_COMMAND_H
#define TOOLS_PROBE_DOCTOR_DOCTOR_COMMAND_H

#include <cstdio>
#include <string>

#include "tools/probe/command_line/doctor_options.h"

namespace probe {

// Every stage that can be taken, each step printed as it ends, then the verdict;
// returns the exit status. failedStep, if given, gets the step the verdict names ("" when
// none failed).
int RunDoctor(const DoctorOptions& options, std::FILE* out, std::string* failedStep = nullptr);

}  // namespace probe

#endif
