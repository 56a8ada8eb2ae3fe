// The client's load stage, which doctor and adopt both take: the plugin's own load of the
// client, run once phase by phase (its path from the registry, the library's load, the
// handshake asked), each step reported before the next phase runs. What the load found,
// and the library it holds, are left in run.client for the later stages. Each function is
// one row of the step catalogue (checks/report/step_catalogue.h), which says when it is
// taken.
#ifndef TOOLS_PROBE_CHECKS_LOAD_LOAD_STAGE_H
#define TOOLS_PROBE_CHECKS_LOAD_LOAD_STAGE_H

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// The registry key and the registry value, read as the plugin reads them (which also
// makes the client's path for the steps after it).
void ExamineRegistry(CheckRun& run, StepReport& report);
// The folder the value names, the full path with the file name, and the file itself.
void ExamineFolder(CheckRun& run, StepReport& report);
void ExamineFullPath(CheckRun& run, StepReport& report);
void ExamineClientFile(CheckRun& run, StepReport& report);
// The library loaded, under a watch: its start-up code may hang or fault.
void ExamineLoad(CheckRun& run, StepReport& report);
// NP_GetSignature asked, as the plugin verifies the client, into a record with room after
// it; the entry points are bound when its texts match the record's.
void AskClientSignature(CheckRun& run, StepReport& report);

}  // namespace probe

#endif
