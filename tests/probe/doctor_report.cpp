#include "doctor_report.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr char kVerdictStart[] = "Verdict: ";
constexpr char kFailedAt[] = "Verdict: failed at \"";
constexpr char kStepIndent[] = "  ";
constexpr std::size_t kOutcomeWidth = 4;   // "ok  ", "note", "FAIL"
constexpr std::size_t kNameColumn = 28;    // a name this long leaves one space before the finding
constexpr std::size_t kDetailIndent = 8;
constexpr char kClientConsoleStep[] = "client console";
constexpr char kQuoteMark[] = "| ";

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

std::string WithoutLeadingSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

std::string WithoutTrailingSpaces(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? "" : text.substr(0, last + 1);
}

std::string Squeezed(const std::string& text) {
  std::string squeezed;
  for (const char c : text) {
    const char shown = c == '\t' ? ' ' : c;
    if (shown == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
    squeezed += shown;
  }
  return squeezed;
}

// "  ok    name      finding" into the step; false when the line is no step's.
bool ReadStepLine(const std::string& line, ReportStep& step) {
  const std::size_t nameStart = std::string(kStepIndent).size() + kOutcomeWidth + 2;
  if (!StartsWith(line, kStepIndent) || line.size() <= nameStart || line[nameStart] == ' ' ||
      line.compare(nameStart - 2, 2, "  ") != 0) {
    return false;
  }
  const std::string outcome = WithoutTrailingSpaces(line.substr(2, kOutcomeWidth));
  if (outcome != "ok" && outcome != "note" && outcome != "FAIL") return false;
  const std::string rest = line.substr(nameStart);
  std::size_t nameEnd = rest.find("  ");
  if (nameEnd == std::string::npos) {
    nameEnd = rest.size() > kNameColumn && rest[kNameColumn] == ' ' ? kNameColumn : rest.size();
  }
  step.outcome = outcome;
  step.name = rest.substr(0, nameEnd);
  step.finding = WithoutLeadingSpaces(rest.substr(nameEnd));
  return true;
}

void ReadVerdictLine(const std::string& line, DoctorReport& report) {
  report.hasVerdict = true;
  report.verdict = line;
  if (!StartsWith(line, kFailedAt)) return;
  const std::size_t nameStart = std::string(kFailedAt).size();
  const std::size_t nameEnd = line.find('"', nameStart);
  if (nameEnd == std::string::npos) return;
  report.failedStep = line.substr(nameStart, nameEnd - nameStart);
  std::string finding = line.substr(nameEnd + 1);
  if (StartsWith(finding, ": ")) finding.erase(0, 2);
  if (!finding.empty() && finding.back() == '.') finding.pop_back();
  report.verdictFinding = finding;
}

}  // namespace

bool HoldsWords(const std::string& text, const std::string& words) {
  return Squeezed(text).find(Squeezed(words)) != std::string::npos;
}

double SecondsAfter(const std::string& text, const std::string& words) {
  const std::size_t at = text.find(words);
  if (at == std::string::npos) return std::nan("");
  const char* start = text.c_str() + at + words.size();
  char* end = nullptr;
  const double seconds = std::strtod(start, &end);
  const std::string unit(end);
  const bool inSeconds = unit.compare(0, 2, " s") == 0 &&
                         (unit.size() == 2 || !std::isalpha(static_cast<unsigned char>(unit[2])));
  return end != start && inSeconds ? seconds : std::nan("");
}

bool ReportStep::Says(const std::string& words) const {
  if (HoldsWords(finding, words)) return true;
  for (const std::string& detail : details) {
    if (HoldsWords(detail, words)) return true;
  }
  return false;
}

bool ReportStep::HasDetail(const std::string& line) const {
  for (const std::string& detail : details) {
    if (WithoutLeadingSpaces(detail) == WithoutLeadingSpaces(line)) return true;
  }
  return false;
}

const ReportStep* DoctorReport::Find(const std::string& name) const {
  for (const ReportStep& step : steps) {
    if (step.name == name) return &step;
  }
  return nullptr;
}

std::string DoctorReport::Outcome(const std::string& name) const {
  const ReportStep* step = Find(name);
  return step == nullptr ? "" : step->outcome;
}

std::size_t DoctorReport::Position(const std::string& name) const {
  for (std::size_t at = 0; at < steps.size(); ++at) {
    if (steps[at].name == name) return at;
  }
  return std::string::npos;
}

bool DoctorReport::StepSays(const std::string& name, const std::string& words) const {
  const ReportStep* step = Find(name);
  return step != nullptr && step->Says(words);
}

bool DoctorReport::Says(const std::string& words) const {
  for (const std::string& heading : headings) {
    if (HoldsWords(heading, words)) return true;
  }
  for (const ReportStep& step : steps) {
    if (HoldsWords(step.name, words) || step.Says(words)) return true;
  }
  for (const std::string& line : otherLines) {
    if (HoldsWords(line, words)) return true;
  }
  return HoldsWords(verdict, words);
}

std::vector<std::string> DoctorReport::ClientWords() const {
  std::vector<std::string> words;
  if (const ReportStep* step = Find(kClientConsoleStep)) {
    for (const std::string& detail : step->details) {
      if (StartsWith(detail, kQuoteMark)) {
        words.push_back(detail.substr(std::string(kQuoteMark).size()));
      }
    }
  }
  return words;
}

DoctorReport ParseDoctorReport(const std::string& output) {
  DoctorReport report;
  std::istringstream lines(output);
  std::string line;
  bool inStep = false;  // whether detail lines belong to the last step
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (report.hasVerdict) {
      // The advice after the verdict's own line.
      if (!line.empty()) report.verdict += "\n" + line;
      continue;
    }
    ReportStep step;
    if (line.empty()) {
      inStep = false;
    } else if (StartsWith(line, kVerdictStart)) {
      ReadVerdictLine(line, report);
    } else if (ReadStepLine(line, step)) {
      step.heading = report.headings.empty() ? "" : report.headings.back();
      report.steps.push_back(step);
      inStep = true;
    } else if (inStep && StartsWith(line, std::string(kDetailIndent, ' '))) {
      report.steps.back().details.push_back(line.substr(kDetailIndent));
    } else if (line[0] != ' ' && line.back() == ':') {
      report.headings.push_back(line);
      inStep = false;
    } else {
      report.otherLines.push_back(line);
    }
  }
  return report;
}

std::string Unmet(const DoctorReport& report, const StepExpectation& expected) {
  const ReportStep* step = report.Find(expected.step);
  if (step == nullptr) return "no step \"" + expected.step + "\" in the report";
  if (step->outcome != expected.outcome) {
    return "step \"" + expected.step + "\" is " + step->outcome + ", not " + expected.outcome;
  }
  if (expected.words.empty()) return "";
  const std::string unsaid = "step \"" + expected.step + "\" does not say \"" + expected.words + "\"";
  switch (expected.match) {
    case Match::kSays:
      return step->Says(expected.words) ? "" : unsaid;
    case Match::kWholeFinding:
      return Squeezed(step->finding) == Squeezed(expected.words) ? "" : unsaid + " as its finding";
    case Match::kDetailLine:
      return step->HasDetail(expected.words) ? "" : unsaid + " as a detail line";
  }
  return unsaid;
  return "";
}
