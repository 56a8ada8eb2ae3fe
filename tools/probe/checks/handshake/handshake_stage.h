// The doctor's handshake stage: the loaded client asked for its texts, which are
// compared with the ones the plugin DLL's record holds, as the plugin compares them.
#ifndef TOOLS_PROBE_CHECKS_HANDSHAKE_HANDSHAKE_STAGE_H
#define TOOLS_PROBE_CHECKS_HANDSHAKE_HANDSHAKE_STAGE_H

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// NP_GetSignature, then signature text 1 and 2 against run.expected when it answered,
// from what the load stage saw when it verified the client.
void ExamineHandshake(CheckRun& run, StepReport& report);

// The NP_GetSignature step alone, from what the load saw: true when the client answered.
// Adopt takes it too.
bool AskClientSignature(CheckRun& run, StepReport& report);

}  // namespace probe

#endif
