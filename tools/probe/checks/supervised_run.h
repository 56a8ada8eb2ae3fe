// The doctor's and adopt's way of running the client's code: the same program started again
// as a worker process, which runs the command's steps and reports each as it ends, while
// this process prints them, outlives a client that hangs or faults, and prints the verdict.
#ifndef TOOLS_PROBE_CHECKS_SUPERVISED_RUN_H
#define TOOLS_PROBE_CHECKS_SUPERVISED_RUN_H

#include <cstdio>
#include <functional>
#include <string>

#include "tools/probe/checks/report/step_report.h"

namespace probe {

struct SupervisedCommand {
  const char* name;  // how the probe's own errors name the command: "doctor", "adopt"
  // The command's steps; in the worker, every report goes to this process.
  std::function<void(StepReport& report)> steps;
  // In this process, after the worker hung, faulted or ended before it finished (lastStep:
  // the last step it reported): what the command undid, said after the failed step's
  // finding. Empty, or none: nothing to add.
  std::function<std::string(const std::string& lastStep)> afterWorkerEnd;
  // In this process, once the worker is gone however it ended (passed: it finished and no
  // step failed): the steps this process checks itself, such as what a file holds now,
  // reported before the verdict. None: nothing to check.
  std::function<void(bool passed, const std::string& lastStep, StepReport& report)> afterWorker;
  // In this process, before the worker starts: steps this process takes itself. None:
  // nothing.
  std::function<void(StepReport& report)> beforeWorker = nullptr;
};

// In a worker: runs the steps and reports that it finished. Otherwise: starts the worker,
// prints each step as it ends, fails the step a hung or faulting call was in (and says
// whether the stop sequence ran), then the verdict. Returns the exit status; failedStep, if
// given, gets the step the verdict names ("" when none failed).
int RunSupervised(const SupervisedCommand& command, std::FILE* out,
                  std::string* failedStep = nullptr);

}  // namespace probe

#endif
