// The doctor's report on a console or in a file: every line printed and flushed at once.
#ifndef TOOLS_PROBE_DOCTOR_REPORT_PRINTED_REPORT_H
#define TOOLS_PROBE_DOCTOR_REPORT_PRINTED_REPORT_H

#include <cstdio>

#include "tools/probe/doctor/report/step_report.h"

namespace probe {

class PrintedReport final : public StepReport {
 public:
  explicit PrintedReport(std::FILE* out) : out_(out) {}
  // A title line; a blank line sets apart every stage's title but the first.
  void Heading(const std::string& title) override;
  // "  ok    NAME  FINDING", then its details indented under it.
  void Step(const DoctorStep& step) override;
  // Printed by the verdict, not here.
  void WhenPassed(const std::string& /*sentence*/) override {}

 private:
  std::FILE* out_;
  bool headed_ = false;
};

}  // namespace probe

#endif
