// The run command: a plugin DLL driven the way the host drives it, its camera controls
// shown as they change.
#ifndef TOOLS_PROBE_RUN_RUN_COMMAND_H
#define TOOLS_PROBE_RUN_RUN_COMMAND_H

#include "tools/probe/command_line/run_options.h"

namespace probe {

// Loads the plugin, runs it until a limit or Ctrl+C, and returns the exit status.
int RunCommand(const RunOptions& options);

}  // namespace probe

#endif
