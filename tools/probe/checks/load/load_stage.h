// The doctor's first stage: the plugin's own load of the client, through the registry,
// said step by step.
#ifndef TOOLS_PROBE_CHECKS_LOAD_LOAD_STAGE_H
#define TOOLS_PROBE_CHECKS_LOAD_LOAD_STAGE_H

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// Runs the plugin's load once, phase by phase, and reports registry key, registry value,
// folder, full path and client file before the client is loaded, then the load, ending
// at the first step that fails; the handshake is asked last, under its own watch. What
// the load found, and the library it holds, are left in run.client for the later stages.
void ExamineClientLoad(CheckRun& run, StepReport& report);

}  // namespace probe

#endif
