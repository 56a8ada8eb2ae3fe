#include "tools/probe/checks/step_rules.h"

namespace probe {

bool Always(const CheckRun& /*run*/, const StepLog& /*log*/) { return true; }

bool RecordFound(const CheckRun& run, const StepLog& /*log*/) { return run.RecordFound(); }

bool NoStepFailed(const CheckRun& /*run*/, const StepLog& log) { return !log.AnyFailed(); }

bool ClientLoaded(const CheckRun& run, const StepLog& /*log*/) {
  return run.RecordFound() && run.client.module != nullptr;
}

bool SignatureAnswered(const CheckRun& run, const StepLog& log) {
  return ClientLoaded(run, log) && run.client.SignatureAnswered() &&
         run.client.signaturePastEnd == 0;
}

bool ClientVerified(const CheckRun& run, const StepLog& log) {
  return ClientLoaded(run, log) && !log.AnyFailed();
}

bool SaveTextsAsked(const CheckRun& run, const StepLog& /*log*/) {
  return run.RecordFound() && !run.options.saveTextsFolder.empty();
}

bool SameCallAsAbove(const CheckRun& /*run*/, const StepLog& /*log*/) { return false; }

}  // namespace probe
