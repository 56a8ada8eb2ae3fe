// The doctor's first stage: the handshake the plugin DLL expects, read from the DLL it
// checks (the one beside the probe, or --plugin PATH), never from the probe itself.
#ifndef TOOLS_PROBE_CHECKS_PLUGIN_FILE_PLUGIN_FILE_STAGE_H
#define TOOLS_PROBE_CHECKS_PLUGIN_FILE_PLUGIN_FILE_STAGE_H

#include <string>

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// The handshake record step; on success run.expected and run.profileId are set.
void ExaminePluginFile(CheckRun& run, StepReport& report);

// Whether that stage found the record, which every later stage needs.
bool PluginRecordFound(const CheckRun& run);

// Reads path's record under its heading; true when it was found. Adopt shares it.
bool ReportPluginHandshake(const std::string& path, PluginHandshake& read, StepReport& report);

}  // namespace probe

#endif
