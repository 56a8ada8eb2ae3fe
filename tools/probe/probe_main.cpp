// trackir-probe: runs a plugin DLL the way the host does and shows its camera controls,
// or (doctor) checks the tracker client the way the plugin finds it.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "console_stop.h"
#include "doctor.h"
#include "host_run.h"
#include "plugin_library.h"
#include "probe_options.h"
#include "probe_window.h"
#include "run_views.h"

namespace {

int Run(const probe::ProbeOptions& options) {
  probe::PluginLibrary plugin;
  std::string error;
  const std::string path =
      options.pluginPath.empty() ? probe::DefaultPluginPath() : options.pluginPath;
  if (!plugin.Open(path, error)) {
    std::fprintf(stderr, "trackir-probe: %s\n", error.c_str());
    return probe::kExitPluginUnusable;
  }
  probe::ProbeWindow window;
  if (window.Handle() == nullptr) {
    std::fprintf(stderr, "trackir-probe: could not make a window to give the plugin\n");
    return probe::kExitPluginUnusable;
  }

  const bool console = probe::OutputIsConsole();
  const bool live = options.view == probe::ProbeView::kLive ||
                    (options.view == probe::ProbeView::kAutomatic && console);
  std::unique_ptr<probe::RunView> view;
  if (live) {
    view = std::make_unique<probe::LiveView>(stdout);
  } else {
    view = std::make_unique<probe::TextView>(stdout, options.every);
  }

  // Ctrl+C and Ctrl+Break end the run through the normal shut-down calls; closing the
  // console waits for them too.
  probe::ConsoleStopRequest stopRequest;
  probe::RunLimits limits;
  limits.rate = options.rate;
  limits.seconds = options.seconds;
  limits.updates = options.updates;
  const probe::RunOutcome outcome = probe::RunAsHost(plugin, window, limits, *view, stopRequest.Requested());
  if (!outcome.objectCreated) {
    std::fprintf(stderr,
                 "trackir-probe: '%s' (\"%s\") gave no plugin object: its CreatePluginObject "
                 "returned null, so there is nothing to run\n",
                 plugin.Path().c_str(), plugin.Name());
    return probe::kExitPluginUnusable;
  }
  return probe::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  // A DLL that cannot be loaded is reported in the console, never in a dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  probe::ProbeOptions options;
  if (const std::optional<int> answered =
          probe::ParseProbeOptions(argc - 1, argv + 1, options, std::cout, std::cerr)) {
    return *answered;
  }
  if (options.command == probe::ProbeCommand::kDoctor) return probe::RunDoctor(options, stdout);
  return Run(options);
}
