// trackir-probe adopt: the DLL beside the probe made anew to accept the tracker client
// installed here, with the client's handshake texts in its handshake record.
#ifndef TOOLS_PROBE_ADOPT_ADOPT_COMMAND_H
#define TOOLS_PROBE_ADOPT_ADOPT_COMMAND_H

#include <cstdio>

#include "tools/probe/command_line/adopt_options.h"

namespace probe {

// The doctor's steps up to NP_GetSignature, then adopt's own, then the verdict; returns
// the exit status (1 when a step failed or nothing could be written).
int RunAdopt(const AdoptOptions& options, std::FILE* out);

}  // namespace probe

#endif
