// The plot command's options: the recording to draw and the picture to write.
#ifndef TOOLS_PROBE_COMMAND_LINE_PLOT_OPTIONS_H
#define TOOLS_PROBE_COMMAND_LINE_PLOT_OPTIONS_H

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace probe {

struct PlotOptions {
  std::string recordingPath;
  std::string picturePath;
  bool replace = false;  // an existing picture file is replaced
};

// Adds the plot command's two arguments to its command, bound to options.
void AddPlotOptions(CLI::App& plot, PlotOptions& options);

}  // namespace probe

#endif
