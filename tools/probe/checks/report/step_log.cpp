#include "tools/probe/checks/report/step_log.h"

namespace probe {

void StepLog::Heading(const std::string& title) { shownTo_.Heading(title); }

void StepLog::Step(const DoctorStep& step) {
  if (step.outcome == StepOutcome::kFailed && !firstFailure_) firstFailure_ = step;
  if (step.outcome == StepOutcome::kNote) notes_.push_back(step.name);
  shownTo_.Step(step);
}

void StepLog::WhenPassed(const std::string& sentence) {
  passedWords_ += " " + sentence;
  shownTo_.WhenPassed(sentence);
}

}  // namespace probe
