// trackir-probe replay REC.csv: a recording of the doctor's (--record) replayed through
// the real plugin DLL, its frames served one per update by the simulated client that
// comes with the probe, and each update's twelve answers compared with the recording's,
// bit for bit. A maintainer checks a user's session, or a fix against it (--plugin).
#ifndef TOOLS_PROBE_SELFTEST_REPLAY_COMMAND_H
#define TOOLS_PROBE_SELFTEST_REPLAY_COMMAND_H

#include <cstdio>

#include "tools/probe/command_line/selftest_options.h"

namespace probe {

// 0: every answer as recorded; 1: one differs, or the recording was refused.
int RunReplay(const SelftestOptions& options, std::FILE* out);

}  // namespace probe

#endif
