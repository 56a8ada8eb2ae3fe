#include "tools/probe/plot/plot_command.h"

#include <cstdio>
#include <string>

#include "tools/probe/plot/recording_picture.h"
#include "tools/probe/shared/exit_status.h"

namespace probe {

int PlotCommand(const PlotOptions& options) {
  std::string error;
  if (!DrawRecordingFile(options.recordingPath, options.picturePath, error)) {
    std::fprintf(stderr, "trackir-probe plot: %s\n", error.c_str());
    return kExitPlotRefused;
  }
  std::printf("drew the recording in %s\n", options.picturePath.c_str());
  return kExitSuccess;
}

}  // namespace probe
