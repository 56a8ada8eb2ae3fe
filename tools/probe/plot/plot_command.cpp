#include "tools/probe/plot/plot_command.h"

#include <cstdio>
#include <string>

#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/output_file.h"
#include "tools/probe/shared/printable_text.h"
#include "tools/probe/shared/recording_picture.h"

namespace probe {

int PlotCommand(const PlotOptions& options) {
  std::string error;
  if (const int refused = RefuseOutputs(
          "plot", {{options.picturePath, "FILE.svg", options.replace}},
          {{options.recordingPath, "the recording it draws"}, PluginItself(), ProbeItself()})) {
    return refused;
  }
  if (!DrawRecordingFile(options.recordingPath, options.picturePath, options.replace, error)) {
    PrintFormatted(stderr, "trackir-probe plot: %s\n", PrintableText(error).c_str());
    return kExitPlotRefused;
  }
  PrintFormatted(stdout, "drew the recording in %s\n", PrintableText(options.picturePath).c_str());
  return kExitSuccess;
}

}  // namespace probe
