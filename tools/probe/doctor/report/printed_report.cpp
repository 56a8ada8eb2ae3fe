#include "tools/probe/doctor/report/printed_report.h"

#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

const char* OutcomeLabel(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::kPassed:
      return "ok  ";
    case StepOutcome::kNote:
      return "note";
    case StepOutcome::kFailed:
      return "FAIL";
  }
  return "";
}

}  // namespace

void PrintedReport::Heading(const std::string& title) {
  PrintFormatted(out_, "%s%s\n", headed_ ? "\n" : "", title.c_str());
  headed_ = true;
}

void PrintedReport::Step(const DoctorStep& step) {
  // What a step found may quote the registry value, a client's text or a system message.
  PrintFormatted(out_, "  %s  %-28s %s\n", OutcomeLabel(step.outcome),
               PrintableText(step.name).c_str(), PrintableText(step.finding).c_str());
  for (const std::string& detail : step.details) {
    PrintFormatted(out_, "        %s\n", PrintableText(detail).c_str());
  }
}

}  // namespace probe
