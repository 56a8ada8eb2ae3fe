// Passes a report on and keeps what the verdict needs of it: the first failed step and
// what the stages say when none failed, and which steps ended with a note.
#ifndef TOOLS_PROBE_CHECKS_REPORT_STEP_LOG_H
#define TOOLS_PROBE_CHECKS_REPORT_STEP_LOG_H

#include <optional>
#include <string>
#include <vector>

#include "tools/probe/checks/report/step_report.h"

namespace probe {

class StepLog final : public StepReport {
 public:
  explicit StepLog(StepReport& shownTo) : shownTo_(shownTo) {}
  void Heading(const std::string& title) override;
  void Step(const DoctorStep& step) override;
  void WhenPassed(const std::string& sentence) override;
  void Progress(const std::string& line) override { shownTo_.Progress(line); }

  bool AnyFailed() const { return firstFailure_.has_value(); }
  const DoctorStep* FirstFailure() const { return firstFailure_ ? &*firstFailure_ : nullptr; }
  // The stages' sentences, in their order, each after a space.
  const std::string& PassedWords() const { return passedWords_; }
  // The steps that ended with a note, in their order.
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  StepReport& shownTo_;
  std::optional<DoctorStep> firstFailure_;
  std::string passedWords_;
  std::vector<std::string> notes_;
};

}  // namespace probe

#endif
