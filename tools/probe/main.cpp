// trackir-probe: runs a plugin DLL the way the host does and shows its camera controls,
// or (doctor) checks the tracker client the way the plugin finds it, or (adopt) makes the
// DLL accept the installed client.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "tools/probe/adopt/adopt_command.h"
#include "tools/probe/command_line/probe_command_line.h"
#include "tools/probe/doctor/doctor_command.h"
#include "tools/probe/plot/plot_command.h"
#include "tools/probe/run/run_command.h"
#include "tools/probe/shared/exit_status.h"

int main(int argc, char** argv) {
  // A DLL that cannot be loaded is reported in the console, never in a dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  probe::ProbeCommandLine commandLine;
  if (const std::optional<int> answered =
          probe::ParseProbeCommandLine(argc - 1, argv + 1, commandLine, std::cout, std::cerr)) {
    return *answered;
  }
  switch (commandLine.command) {
    case probe::ProbeCommand::kRun:
      return probe::RunCommand(commandLine.run);
    case probe::ProbeCommand::kDoctor:
      return probe::RunDoctor(commandLine.doctor, stdout);
    case probe::ProbeCommand::kPlot:
      return probe::PlotCommand(commandLine.plot);
    case probe::ProbeCommand::kAdopt:
      return probe::RunAdopt(commandLine.adopt, stdout);
  }
  return probe::kExitBadCommandLine;
}
