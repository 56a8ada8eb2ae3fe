#include "tools/probe/command_line/selftest_options.h"

#include <CLI/CLI.hpp>

#include "tools/probe/command_line/option_values.h"
#include "tools/probe/command_line/shared_options.h"

namespace probe {

void AddSelftestOptions(CLI::App& selftest, SelftestOptions& options) {
  AddPluginPathOption(selftest, options.pluginPath);
}

void AddReplayOptions(CLI::App& replay, SelftestOptions& options) {
  replay.add_option("RECORDING.csv", options.recordingPath, "a recording of the doctor's (--record)")
      ->required()
      ->check(NotEmpty("a file"));
  AddPluginPathOption(replay, options.pluginPath);
}

}  // namespace probe
