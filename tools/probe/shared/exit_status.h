// The probe's exit statuses, each command's alike, and the help's sentence about them.
#ifndef TOOLS_PROBE_SHARED_EXIT_STATUS_H
#define TOOLS_PROBE_SHARED_EXIT_STATUS_H

namespace probe {

constexpr int kExitSuccess = 0;
constexpr int kExitDoctorFoundFault = 1;
constexpr int kExitPlotRefused = 1;  // the recording was refused or the picture not written
constexpr int kExitNoInputs = 1;     // the run's plugin never provided inputs
constexpr int kExitBadCommandLine = 2;
constexpr int kExitPluginUnusable = 3;

// Under every command's help.
inline constexpr char kExitStatusHelp[] =
    "Exit status: 0 success; 1 the doctor or adopt found a failing step, adopt could\n"
    "write nothing, plot could not draw the recording, the run's plugin never provided\n"
    "inputs, a selftest check failed, or replay found a difference or refused the\n"
    "recording; 2 bad command line; 3 the plugin could not be loaded, is of another kind,\n"
    "or gave no object.";

}  // namespace probe

#endif
