// The first stage of doctor and adopt: the handshake the plugin DLL expects, read from the
// DLL checked (the one beside the probe, or the doctor's --plugin PATH), never from the
// probe itself.
#ifndef TOOLS_PROBE_CHECKS_PLUGIN_FILE_PLUGIN_FILE_STAGE_H
#define TOOLS_PROBE_CHECKS_PLUGIN_FILE_PLUGIN_FILE_STAGE_H

#include <string>

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// The handshake record step; on success run.expected and run.profileId are set.
void ExaminePluginFile(CheckRun& run, StepReport& report);

// Loads the DLL at path as the host does (LoadLibraryW, its exports, its type and
// version), in the worker that runs the checks, never in the probe itself.
DoctorStep LoadPluginStep(const std::string& path);

// Reads path's record under its heading; true when it was found. Adopt shares it.
bool ReportPluginHandshake(const std::string& path, PluginHandshake& read, StepReport& report);

}  // namespace probe

#endif
