// The doctor's options: the record the doctor command takes, and how the command line
// fills it.
#ifndef TOOLS_PROBE_COMMAND_LINE_DOCTOR_OPTIONS_H
#define TOOLS_PROBE_COMMAND_LINE_DOCTOR_OPTIONS_H

#include <string>

#include "tools/probe/command_line/shared_options.h"

namespace CLI {
class App;
}  // namespace CLI

namespace probe {

struct DoctorOptions {
  double sampleSeconds = 2.0;   // live-frame sample; 0 skips it
  std::string saveTextsFolder;  // empty: the client's texts are not saved
  bool replace = false;         // existing outputs (texts, recording, picture) are replaced
  std::string recordPath;       // empty: the live sample is not recorded
  bool recordFolder = false;    // the recording names the client's folder
  std::string plotPath;         // empty: the recording is not drawn
  std::string pluginPath;       // empty: TrackIRPlugin.dll beside the probe
  long profileId = kNoProfileId;  // registered in the live stage instead of the DLL's
};

// Adds the doctor's options to its command, bound to options.
void AddDoctorOptions(CLI::App& doctor, DoctorOptions& options);

}  // namespace probe

#endif
