// trackir-probe: runs a plugin DLL the way the host does and shows its camera controls,
// or (doctor) checks the tracker client the way the plugin finds it, or (adopt) makes the
// DLL accept the installed client, or (plot) draws a recording, or (selftest, replay) checks
// the DLL itself against the simulated client that comes with it; started from File
// Explorer, it guides through them.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/probe/adopt/adopt_command.h"
#include "tools/probe/command_line/probe_command_line.h"
#include "tools/probe/doctor/doctor_command.h"
#include "tools/probe/guided/guided_check.h"
#include "tools/probe/guided/guided_start.h"
#include "tools/probe/plot/plot_command.h"
#include "tools/probe/run/run_command.h"
#include "tools/probe/selftest/replay_command.h"
#include "tools/probe/selftest/selftest_command.h"
#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/unicode_text.h"

// The wide entry point: the command line in full Unicode, kept as UTF-8 from here on and
// handed to Windows' wide calls wherever it names a file. (The narrow one would take it
// through the ANSI code page, where a look-alike or '?' replaces what the page lacks.)
int wmain(int argc, wchar_t** argv) {
  // A DLL that cannot be loaded is reported in the console, never in a dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Double-clicked in File Explorer, the probe guides the user instead of flashing its
  // run's bars in a window that closes when it ends.
  if (probe::StartedByDoubleClick(argc - 1, probe::ThisConsole())) return probe::RunGuidedCheck();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(probe::Utf8FromWide(argv[i]));
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  probe::ProbeCommandLine commandLine;
  std::ostringstream answer;
  std::ostringstream refusal;
  const std::optional<int> answered = probe::ParseProbeCommandLine(
      static_cast<int>(pointers.size()), pointers.data(), commandLine, answer, refusal);
  probe::PrintText(stdout, answer.str());
  probe::PrintText(stderr, refusal.str());
  if (answered) return *answered;
  switch (commandLine.command) {
    case probe::ProbeCommand::kRun:
      return probe::RunCommand(commandLine.run);
    case probe::ProbeCommand::kDoctor:
      return probe::RunDoctor(commandLine.doctor, stdout);
    case probe::ProbeCommand::kPlot:
      return probe::PlotCommand(commandLine.plot);
    case probe::ProbeCommand::kAdopt:
      return probe::RunAdopt(commandLine.adopt, stdout);
    case probe::ProbeCommand::kSelftest:
      return probe::RunSelftest(commandLine.selftest, stdout);
    case probe::ProbeCommand::kReplay:
      return probe::RunReplay(commandLine.selftest, stdout);
  }
  return probe::kExitBadCommandLine;
}
