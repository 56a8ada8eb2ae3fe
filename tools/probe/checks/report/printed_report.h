// The report of a doctor or adopt run on a console or in a file: every line printed and
// flushed at once.
#ifndef TOOLS_PROBE_CHECKS_REPORT_PRINTED_REPORT_H
#define TOOLS_PROBE_CHECKS_REPORT_PRINTED_REPORT_H

#include <cstdio>

#include "tools/probe/checks/report/step_report.h"

namespace probe {

class PrintedReport final : public StepReport {
 public:
  explicit PrintedReport(std::FILE* out);
  // A title line; a blank line sets apart every stage's title but the first.
  void Heading(const std::string& title) override;
  // "  ok    NAME  FINDING", then its details indented under it.
  void Step(const DoctorStep& step) override;
  // Printed by the verdict, not here.
  void WhenPassed(const std::string& /*sentence*/) override {}
  // On a console, one line rewritten in place (cut to the console's width, so that it
  // never wraps); a file or a pipe gets none, so that a saved report holds the steps only.
  void Progress(const std::string& line) override;
  // Removes the status line, if one is shown, before anything else is printed.
  void ClearProgress();

 private:
  std::FILE* out_;
  bool console_;
  bool headed_ = false;
  std::size_t progressShown_ = 0;  // the status line's width, 0 when none is shown
};

}  // namespace probe

#endif
