// The run's options: the record the run command takes, and how the command line fills it.
#ifndef TOOLS_PROBE_COMMAND_LINE_RUN_OPTIONS_H
#define TOOLS_PROBE_COMMAND_LINE_RUN_OPTIONS_H

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace probe {

enum class RunViewChoice { kAutomatic, kLive, kText };

struct RunOptions {
  std::string pluginPath;  // empty: TrackIRPlugin.dll beside the probe
  RunViewChoice view = RunViewChoice::kAutomatic;
  double rate = 60.0;    // input updates per second
  double seconds = 0.0;  // 0: no time limit
  long updates = 0;      // 0: no update limit
  long every = 1;        // text view: one line per this many updates
  bool exactValues = false;  // text view: values as recordings hold them, bit for bit
  std::string caption;       // live view: a line above the bars (the guided check's; no option)
};

// The group the run's options are listed under; the other commands refuse its options.
inline constexpr char kRunOptionGroup[] = "Run options";

// Adds the run's options to the probe's own command, bound to options.
void AddRunOptions(CLI::App& app, RunOptions& options);

// After parsing: completes options from what was given; "" or what cannot go together.
std::string FinishRunOptions(const CLI::App& app, RunOptions& options);

}  // namespace probe

#endif
