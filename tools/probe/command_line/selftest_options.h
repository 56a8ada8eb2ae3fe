// trackir-probe selftest's and replay's options: the DLL to check, and the recording
// replay runs through it.
#ifndef TOOLS_PROBE_COMMAND_LINE_SELFTEST_OPTIONS_H
#define TOOLS_PROBE_COMMAND_LINE_SELFTEST_OPTIONS_H

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace probe {

struct SelftestOptions {
  std::string pluginPath;     // empty: TrackIRPlugin.dll beside the probe
  std::string recordingPath;  // replay only
};

void AddSelftestOptions(CLI::App& selftest, SelftestOptions& options);
void AddReplayOptions(CLI::App& replay, SelftestOptions& options);

}  // namespace probe

#endif
