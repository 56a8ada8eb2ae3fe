// The report from the worker process to the parent: each call a stage makes on
// its report becomes the texts of one message, which the parent plays into its own.
#ifndef TOOLS_PROBE_CHECKS_REPORT_RELAYED_REPORT_H
#define TOOLS_PROBE_CHECKS_REPORT_RELAYED_REPORT_H

#include <functional>
#include <string>
#include <vector>

#include "tools/probe/checks/report/step_report.h"

namespace probe {

class RelayedReport final : public StepReport {
 public:
  using Send = std::function<void(std::vector<std::string> fields)>;
  explicit RelayedReport(Send send) : send_(std::move(send)) {}
  void Heading(const std::string& title) override;
  void Step(const DoctorStep& step) override;
  void WhenPassed(const std::string& sentence) override;
  void Progress(const std::string& line) override;

 private:
  Send send_;
};

// The first text of a relayed step.
inline constexpr char kRelayedStep[] = "step";

// Plays one relayed call into report; false when the texts are none.
bool ReplayReport(const std::vector<std::string>& fields, StepReport& report);

}  // namespace probe

#endif
