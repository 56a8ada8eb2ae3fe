// The plot command: a recording drawn as an SVG picture.
#ifndef TOOLS_PROBE_PLOT_PLOT_COMMAND_H
#define TOOLS_PROBE_PLOT_PLOT_COMMAND_H

#include "tools/probe/command_line/plot_options.h"

namespace probe {

// kExitSuccess with the picture written; kExitPlotRefused, with the reason on standard error
// and no picture, when the recording is refused or the picture cannot be written.
int PlotCommand(const PlotOptions& options);

}  // namespace probe

#endif
