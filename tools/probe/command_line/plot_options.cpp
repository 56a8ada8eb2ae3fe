#include "tools/probe/command_line/plot_options.h"

#include <CLI/CLI.hpp>

#include "tools/probe/command_line/option_values.h"

namespace probe {

void AddPlotOptions(CLI::App& plot, PlotOptions& options) {
  plot.add_option("RECORDING.csv", options.recordingPath, "a recording of the doctor's")
      ->required()
      ->check(NotEmpty("a file"));
  plot.add_option("FILE.svg", options.picturePath, "where the picture goes")
      ->required()
      ->check(NotEmpty("a file"));
  plot.add_flag("--replace", options.replace,
                "replace FILE.svg if it exists (never the recording, the plugin DLL or the "
                "probe)");
}

}  // namespace probe
