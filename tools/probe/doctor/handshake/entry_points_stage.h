// The doctor's entry-point stage: each entry point the plugin binds, looked up in the
// loaded client, and what the plugin does without it.
#ifndef TOOLS_PROBE_DOCTOR_HANDSHAKE_ENTRY_POINTS_STAGE_H
#define TOOLS_PROBE_DOCTOR_HANDSHAKE_ENTRY_POINTS_STAGE_H

#include "tools/probe/doctor/doctor_run.h"
#include "tools/probe/doctor/report/step_report.h"

namespace probe {

// The advice for a client that lacks an entry point the plugin needs.
inline constexpr char kAdviceMissingEntryPoint[] =
    "This NPClient64.dll lacks an entry point the plugin needs: install the tracker vendor's "
    "current client software.";

// One step per bound entry point, in binding order: a missing required one fails, a
// missing optional one is a note. Taken even after a failed handshake: it tells whether
// more is wrong.
void ExamineEntryPoints(DoctorRun& run, StepReport& report);

}  // namespace probe

#endif
