#include "tools/probe/run/run_command.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tools/probe/shared/host_run.h"
#include "tools/probe/run/run_views.h"
#include "tools/probe/shared/console_stop.h"
#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/plugin_library.h"
#include "tools/probe/shared/printable_text.h"
#include "tools/probe/shared/probe_window.h"

namespace probe {

int RunCommand(const RunOptions& options) {
  PluginLibrary plugin;
  std::string error;
  const std::string path = options.pluginPath.empty() ? DefaultPluginPath() : options.pluginPath;
  if (!plugin.Open(path, error)) {
    PrintFormatted(stderr, "trackir-probe: %s\n", PrintableText(error).c_str());
    return kExitPluginUnusable;
  }
  ProbeWindow window;
  if (window.Handle() == nullptr) {
    PrintText(stderr, "trackir-probe: could not make a window to give the plugin\n");
    return kExitPluginUnusable;
  }

  const bool live = options.view == RunViewChoice::kLive ||
                    (options.view == RunViewChoice::kAutomatic && OutputIsConsole());
  std::unique_ptr<RunView> view;
  if (live) {
    view = std::make_unique<LiveView>(stdout, options.caption);
  } else {
    view = std::make_unique<TextView>(stdout, options.every, options.exactValues);
  }

  // Ctrl+C and Ctrl+Break end the run through the normal shut-down calls; closing the
  // console waits for them too.
  ConsoleStopRequest stopRequest;
  RunLimits limits;
  limits.rate = options.rate;
  limits.seconds = options.seconds;
  limits.updates = options.updates;
  const RunOutcome outcome = RunAsHost(plugin, window, limits, *view, stopRequest.Requested());
  if (!outcome.objectCreated) {
    PrintFormatted(stderr,
                 "trackir-probe: '%s' (\"%s\") gave no plugin object: its CreatePluginObject "
                 "returned null, so there is nothing to run\n",
                 PrintableText(plugin.Path()).c_str(), PrintableText(plugin.Name()).c_str());
    return kExitPluginUnusable;
  }
  // A run in which the plugin never provided inputs found no tracker client to use.
  return outcome.updatesWithInputs > 0 ? kExitSuccess : kExitNoInputs;
}

}  // namespace probe
