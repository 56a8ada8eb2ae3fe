// What doctor and adopt say when their worker did not finish: the step that a hung or faulting
// client call belongs to, what happened in plain words, what the user should do, and
// whether the stop sequence could run.
#ifndef TOOLS_PROBE_CHECKS_WORKER_WORKER_END_WORDS_H
#define TOOLS_PROBE_CHECKS_WORKER_WORKER_END_WORDS_H

#include <string>
#include <vector>

#include "tools/probe/checks/worker/worker_supervisor.h"

namespace probe {

struct EndWords {
  std::string step;     // the step the verdict names
  std::string finding;
  std::string advice;
  // The stop sequence's line: whether it ran, and what it did.
  bool stopRan = false;
  std::string stopFinding;
};

// For any end but kFinished. stage: the step to name when no client call was in progress;
// stopStep: the stop sequence's own step, which is not run again when it was the one
// that did not finish. trackingSteps: the steps during which tracking may have been
// started (empty: any); in any other step there is nothing to stop, and nothing the
// tracker may still be sending.
EndWords DescribeWorkerEnd(const WorkerOutcome& outcome, const std::string& stage,
                           const std::string& stopStep,
                           const std::vector<std::string>& trackingSteps = {});

// What to do about a client that hung or faulted.
inline constexpr char kRestartTracker[] =
    "Restart the tracker software (end it in the Task Manager if it does not close), then run "
    "the doctor again; if this persists, reinstall the tracker software or ask its maker.";

// "0xC0000005 (access violation)"; the bare code for one without a name here.
std::string DescribeExceptionCode(unsigned long code);

}  // namespace probe

#endif
