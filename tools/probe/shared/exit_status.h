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
constexpr int kExitOutputRefused = 4;  // a file to write exists, or is one the probe keeps

// Under every command's help.
inline constexpr char kExitStatusHelp[] =
    "Exit status: 0 success; 1 the doctor or adopt found a failing step, adopt could\n"
    "write nothing, plot could not draw the recording, the run's plugin never provided\n"
    "inputs, a selftest check failed, or replay found a difference or refused the\n"
    "recording; 2 bad command line; 3 the plugin could not be loaded, is of another kind,\n"
    "or gave no object; 4 a file to write exists (--replace replaces it) or is the\n"
    "plugin, the probe or the command's input, and nothing was done.";

}  // namespace probe

#endif
