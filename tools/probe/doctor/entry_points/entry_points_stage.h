// The doctor's entry-point stage: each entry point the plugin binds, looked up in the
// loaded client, and what the plugin does without it.
#ifndef TOOLS_PROBE_DOCTOR_ENTRY_POINTS_ENTRY_POINTS_STAGE_H
#define TOOLS_PROBE_DOCTOR_ENTRY_POINTS_ENTRY_POINTS_STAGE_H

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// One step per bound entry point, in binding order: a missing required one fails, a
// missing optional one is a note. Taken only once the handshake passed, as the plugin
// binds the entry points only of a client it verified.
void ExamineEntryPoints(CheckRun& run, StepReport& report);

}  // namespace probe

#endif
