// trackir-probe selftest: the plugin DLL driven as the host drives it, against the
// simulated tracker client that comes with the probe, through the client's scenarios with
// known poses; every answer checked against the plugin's rules. Proves the DLL works on
// this computer; says nothing about the tracker or the host application.
#ifndef TOOLS_PROBE_SELFTEST_SELFTEST_COMMAND_H
#define TOOLS_PROBE_SELFTEST_SELFTEST_COMMAND_H

#include <cstdio>

#include "tools/probe/command_line/selftest_options.h"

namespace probe {

// 0: every check passed; 1: one failed.
int RunSelftest(const SelftestOptions& options, std::FILE* out);

}  // namespace probe

#endif
