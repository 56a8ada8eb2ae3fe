/*
 * Defines the --plugin and --profile-id options once and returns each CLI11 option, so the caller
 * can configure it further.
 */
#include "tools/probe/command_line/shared_options.h"

#include <CLI/CLI.hpp>

#include "tools/probe/command_line/option_values.h"

namespace probe {

CLI::Option* AddPluginPathOption(CLI::App& command, std::string& pluginPath) {
  return command
      .add_option("--plugin", pluginPath, "the plugin (default: TrackIRPlugin.dll beside the probe)")
      ->type_name("PATH")
      ->check(NotEmpty("the path of a plugin DLL"));
}

// The range shuts out kNoProfileId, so a typed -1 is refused and cannot pass for an absent option.
CLI::Option* AddProfileIdOption(CLI::App& command, long& profileId, const char* help) {
  return command.add_option("--profile-id", profileId, help)
      ->type_name("N")
      ->transform(WholeNumberWithin(0, 65535, "a whole number from 0 to 65535"));
}

}  // namespace probe
