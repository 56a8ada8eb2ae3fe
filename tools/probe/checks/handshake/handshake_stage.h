// The handshake stage: the texts the loaded client answered compared with the ones the
// plugin DLL's record holds, as the plugin compares them.
#ifndef TOOLS_PROBE_CHECKS_HANDSHAKE_HANDSHAKE_STAGE_H
#define TOOLS_PROBE_CHECKS_HANDSHAKE_HANDSHAKE_STAGE_H

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// Signature text 1 and 2 against run.expected, from what NP_GetSignature answered when
// the load stage verified the client; the first differing byte when they differ.
void CompareText1(CheckRun& run, StepReport& report);
void CompareText2(CheckRun& run, StepReport& report);

}  // namespace probe

#endif
