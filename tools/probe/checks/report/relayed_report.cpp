#include "tools/probe/checks/report/relayed_report.h"

namespace probe {

namespace {

constexpr char kHeading[] = "heading";
constexpr char kWhenPassed[] = "passed";
constexpr char kProgress[] = "progress";

// A step's texts: kRelayedStep, its name, its outcome, finding, advice, then each detail.
constexpr std::size_t kStepFields = 5;

constexpr StepOutcome kOutcomes[] = {StepOutcome::kPassed, StepOutcome::kNote,
                                     StepOutcome::kFailed};

}  // namespace

void RelayedReport::Heading(const std::string& title) { send_({kHeading, title}); }

void RelayedReport::Step(const DoctorStep& step) {
  std::vector<std::string> fields = {kRelayedStep, step.name,
                                     std::to_string(static_cast<int>(step.outcome)), step.finding,
                                     step.advice};
  fields.insert(fields.end(), step.details.begin(), step.details.end());
  send_(std::move(fields));
}

void RelayedReport::WhenPassed(const std::string& sentence) { send_({kWhenPassed, sentence}); }

void RelayedReport::Progress(const std::string& line) { send_({kProgress, line}); }

bool ReplayReport(const std::vector<std::string>& fields, StepReport& report) {
  if (fields.size() == 2 && fields[0] == kHeading) {
    report.Heading(fields[1]);
  } else if (fields.size() == 2 && fields[0] == kWhenPassed) {
    report.WhenPassed(fields[1]);
  } else if (fields.size() == 2 && fields[0] == kProgress) {
    report.Progress(fields[1]);
  } else if (fields.size() >= kStepFields && fields[0] == kRelayedStep && fields[2].size() == 1 &&
             fields[2][0] >= '0' && fields[2][0] < '0' + static_cast<int>(std::size(kOutcomes))) {
    report.Step({fields[1], kOutcomes[fields[2][0] - '0'], fields[3], fields[4],
                 std::vector<std::string>(fields.begin() + kStepFields, fields.end())});
  } else {
    return false;
  }
  return true;
}

}  // namespace probe
