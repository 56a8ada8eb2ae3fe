// Where a stage of the doctor or adopt reports: each step as it ends, so that whoever receives the
// report (the console, or a parent process) always has every step taken so far.
#ifndef TOOLS_PROBE_CHECKS_REPORT_STEP_REPORT_H
#define TOOLS_PROBE_CHECKS_REPORT_STEP_REPORT_H

#include <string>

#include "tools/probe/checks/report/doctor_step.h"

namespace probe {

class StepReport {
 public:
  virtual ~StepReport() = default;
  // A stage's title, before its first step.
  virtual void Heading(const std::string& title) = 0;
  // One step, when it has ended.
  virtual void Step(const DoctorStep& step) = 0;
  // What the verdict says of the stage when no step failed.
  virtual void WhenPassed(const std::string& sentence) = 0;
  // How far long work has come: a status line that the next one, or the next step,
  // replaces. Shown only where it can be replaced (a console); nothing by default.
  virtual void Progress(const std::string& /*line*/) {}
};

// Reports the step; true unless it failed, so that a stage can end at its first failure.
inline bool Reported(StepReport& report, const DoctorStep& step) {
  report.Step(step);
  return step.outcome != StepOutcome::kFailed;
}

}  // namespace probe

#endif
