// The doctor's first stage: the client found through the registry and loaded, the way
// the plugin does when the host starts it.
#ifndef TOOLS_PROBE_DOCTOR_LOAD_LOAD_STAGE_H
#define TOOLS_PROBE_DOCTOR_LOAD_LOAD_STAGE_H

#include "tools/probe/doctor/doctor_run.h"
#include "tools/probe/doctor/report/step_report.h"

namespace probe {

// Registry key, registry value, folder, full path, client file and load, ending at the
// first that fails. The loaded library is left in run.client.
void ExamineClientLoad(DoctorRun& run, StepReport& report);

}  // namespace probe

#endif
