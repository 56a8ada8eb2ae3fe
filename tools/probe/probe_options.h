// The probe's command line: the run (the default) and the doctor command, each with
// its own options.
#ifndef TOOLS_PROBE_PROBE_OPTIONS_H
#define TOOLS_PROBE_PROBE_OPTIONS_H

#include <optional>
#include <ostream>
#include <string>

namespace probe {

enum class ProbeCommand { kRun, kDoctor };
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

// Reads the arguments after the program name into options. When the command line is
// answered already, the result is the exit status to end with: help and the version
// are written to out, a command line that is not understood is explained on errors.
// No result: run options.command.
std::optional<int> ParseProbeOptions(int argc, const char* const* argv, ProbeOptions& options,
                                     std::ostream& out, std::ostream& errors);

// Exit statuses.
constexpr int kExitSuccess = 0;
constexpr int kExitDoctorFoundFault = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitPluginUnusable = 3;

}  // namespace probe

#endif
