// trackir-probe adopt's options: the record the adopt command takes, and how the command
// line fills it.
#ifndef TOOLS_PROBE_COMMAND_LINE_ADOPT_OPTIONS_H
#define TOOLS_PROBE_COMMAND_LINE_ADOPT_OPTIONS_H

#include <string>

#include "tools/probe/command_line/shared_options.h"

namespace CLI {
class App;
}  // namespace CLI

namespace probe {

struct AdoptOptions {
  long profileId = kNoProfileId;  // the new record's; none given: the DLL's is kept
  std::string outPath;            // empty: TrackIRPlugin.dll beside the probe is replaced
  bool replace = false;           // an existing --out file is replaced
};

void AddAdoptOptions(CLI::App& adopt, AdoptOptions& options);

}  // namespace probe

#endif
