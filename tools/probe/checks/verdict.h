// The last line of a doctor or adopt run: every step passed, or the first one that failed
// and what to do about it.
#ifndef TOOLS_PROBE_CHECKS_VERDICT_H
#define TOOLS_PROBE_CHECKS_VERDICT_H

#include <cstdio>

#include "tools/probe/checks/report/step_log.h"

namespace probe {

// "Verdict: every step passed." (with notes: "no step failed, but mind the note at ...")
// with the stages' sentences, or the first failed step and its advice; returns the exit
// status.
int PrintVerdict(const StepLog& log, std::FILE* out);

}  // namespace probe

#endif
