// The probe's command line: the run (the probe's own command) or one of its named
// commands, each with its own options record.
#ifndef TOOLS_PROBE_COMMAND_LINE_PROBE_COMMAND_LINE_H
#define TOOLS_PROBE_COMMAND_LINE_PROBE_COMMAND_LINE_H

#include <optional>
#include <ostream>

#include "tools/probe/command_line/adopt_options.h"
#include "tools/probe/command_line/doctor_options.h"
#include "tools/probe/command_line/plot_options.h"
#include "tools/probe/command_line/run_options.h"
#include "tools/probe/command_line/selftest_options.h"

namespace probe {

enum class ProbeCommand { kRun, kDoctor, kPlot, kAdopt, kSelftest, kReplay };

struct ProbeCommandLine {
  ProbeCommand command = ProbeCommand::kRun;
  RunOptions run;        // for kRun
  DoctorOptions doctor;  // for kDoctor
  PlotOptions plot;      // for kPlot
  AdoptOptions adopt;    // for kAdopt
  SelftestOptions selftest;  // for kSelftest and kReplay
};

// Reads the arguments after the program name. When the command line is answered
// already, the result is the exit status to end with: help and the version are written
// to out, a command line that is not understood is explained on errors. No result: run
// commandLine.command.
std::optional<int> ParseProbeCommandLine(int argc, const char* const* argv,
                                         ProbeCommandLine& commandLine, std::ostream& out,
                                         std::ostream& errors);

}  // namespace probe

#endif
