#include "tools/probe/checks/report/printed_report.h"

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

PrintedReport::PrintedReport(std::FILE* out) : out_(out), console_(ConsoleWidth(out) > 0) {}

void PrintedReport::Progress(const std::string& line) {
  if (!console_) return;
  // One column short of the width: a line that fills it puts the cursor on the next row.
  const std::size_t width = ConsoleWidth(out_);
  const std::string shown = line.substr(0, width > 1 ? width - 1 : 0);
  const std::size_t padding = progressShown_ > shown.size() ? progressShown_ - shown.size() : 0;
  PrintText(out_, "\r" + shown + std::string(padding, ' ') + "\r");
  progressShown_ = shown.size();
}

void PrintedReport::ClearProgress() {
  if (progressShown_ == 0) return;
  PrintText(out_, "\r" + std::string(progressShown_, ' ') + "\r");
  progressShown_ = 0;
}

void PrintedReport::Heading(const std::string& title) {
  ClearProgress();
  PrintFormatted(out_, "%s%s\n", headed_ ? "\n" : "", title.c_str());
  headed_ = true;
}

void PrintedReport::Step(const DoctorStep& step) {
  ClearProgress();
  // What a step found may quote the registry value, a client's text or a system message.
  PrintFormatted(out_, "  %s  %-28s %s\n", OutcomeLabel(step.outcome),
               PrintableText(step.name).c_str(), PrintableText(step.finding).c_str());
  for (const std::string& detail : step.details) {
    PrintFormatted(out_, "        %s\n", PrintableText(detail).c_str());
  }
}

}  // namespace probe
