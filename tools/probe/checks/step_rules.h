// When a step is taken, given the steps before it: the rules the step catalogue's rows
// name (checks/report/step_catalogue.h), each asked of the run as it stands and of what
// was reported so far.
#ifndef TOOLS_PROBE_CHECKS_STEP_RULES_H
#define TOOLS_PROBE_CHECKS_STEP_RULES_H

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_log.h"

namespace probe {

using StepRule = bool (*)(const CheckRun& run, const StepLog& log);

// The first step: always.
bool Always(const CheckRun& run, const StepLog& log);
// Every later stage compares with, or registers, what the plugin's record holds.
bool RecordFound(const CheckRun& run, const StepLog& log);
// Each of the load's phases needs the ones before it to have passed; tracking is started
// only on a client the plugin would take.
bool NoStepFailed(const CheckRun& run, const StepLog& log);
// The client's library is loaded (also when it is later refused).
bool ClientLoaded(const CheckRun& run, const StepLog& log);
// NP_GetSignature answered within its record: its texts can be compared.
bool SignatureAnswered(const CheckRun& run, const StepLog& log);
// The plugin binds the entry points only of a client it verified.
bool ClientVerified(const CheckRun& run, const StepLog& log);
// --save-texts was given, and the record found: the client's texts are saved even when
// they differ from the record's, which is what they are for.
bool SaveTextsAsked(const CheckRun& run, const StepLog& log);
// Taken, or not, by the call that examines the row above, which names the same
// function; never asked on its own (false if it were).
bool SameCallAsAbove(const CheckRun& run, const StepLog& log);

}  // namespace probe

#endif
