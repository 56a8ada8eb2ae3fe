// The probe's command line.
#ifndef TOOLS_PROBE_PROBE_OPTIONS_H
#define TOOLS_PROBE_PROBE_OPTIONS_H

#include <string>

namespace probe {

enum class ProbeCommand { kRun, kDoctor, kHelp };
enum class ProbeView { kAutomatic, kLive, kText };

struct ProbeOptions {
  ProbeCommand command = ProbeCommand::kRun;
  std::string pluginPath;  // empty: TrackIRPlugin.dll beside the probe
  ProbeView view = ProbeView::kAutomatic;
  double rate = 60.0;      // input updates per second
  double seconds = 0.0;    // 0: no time limit
  long updates = 0;        // 0: no update limit
  long every = 1;          // text view: one line per this many updates
  // doctor
  double sampleSeconds = 2.0;   // live-frame sample; 0 skips it
  std::string saveTextsFolder;  // empty: the client's texts are not saved
};

// Fills options from the arguments after the program name; false with a message in
// error when they are not understood.
bool ParseProbeOptions(int argc, const char* const* argv, ProbeOptions& options,
                       std::string& error);

const char* ProbeUsage();

// Exit statuses.
constexpr int kExitSuccess = 0;
constexpr int kExitDoctorFoundFault = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitPluginUnusable = 3;

}  // namespace probe

#endif
