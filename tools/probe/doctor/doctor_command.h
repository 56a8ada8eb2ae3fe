// The doctor command: the tracker client checked the way the plugin finds, loads and
// starts it, stage by stage, ending with a verdict.
#ifndef TOOLS_PROBE_DOCTOR_DOCTOR_COMMAND_H
#define TOOLS_PROBE_DOCTOR_DOCTOR_COMMAND_H

#include <cstdio>

#include "tools/probe/command_line/doctor_options.h"

namespace probe {

// Every stage that can be taken, each step printed as it ends, then the verdict;
// returns the exit status.
int RunDoctor(const DoctorOptions& options, std::FILE* out);

class StepLog;

// "Verdict: every step passed." with the stages' sentences, or the first failed step and
// its advice; returns the exit status. Adopt ends the same way.
int PrintVerdict(const StepLog& log, std::FILE* out);

}  // namespace probe

#endif
