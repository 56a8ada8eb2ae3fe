// The doctor's (and adopt's) printed report read back into steps, so that a test checks a
// step by its name, its outcome and the words or figures that matter, not by the columns
// the report is laid out in. Only this parser knows the layout: a stage's heading at the
// line's start, each step as "  <ok|note|FAIL>  <name, padded>  <finding>", its detail
// lines indented under it, and last the verdict with the advice that follows it.
#ifndef TESTS_PROBE_DOCTOR_REPORT_H
#define TESTS_PROBE_DOCTOR_REPORT_H

#include <cstddef>
#include <string>
#include <vector>

struct ReportStep {
  std::string outcome;               // "ok", "note" or "FAIL"
  std::string name;                  // as printed: "stop tracking", "NP_GetData"
  std::string finding;               // the rest of the step's line
  std::vector<std::string> details;  // the lines under it, without the indent all of them have
  std::string heading;               // the stage it was printed in

  // Whether the finding, or one detail line, holds these words (see HoldsWords).
  bool Says(const std::string& words) const;
  // Whether a detail line is this text, leading spaces aside.
  bool HasDetail(const std::string& line) const;
};

struct DoctorReport {
  std::vector<std::string> headings;
  std::vector<ReportStep> steps;  // in the order printed
  bool hasVerdict = false;
  std::string failedStep;      // the step the verdict names; "" when every step passed
  std::string verdictFinding;  // what the verdict says that step found
  std::string verdict;         // the verdict's line and the advice after it, lines joined by '\n'
  std::vector<std::string> otherLines;  // lines that are none of the above

  // The first step of that name, or nullptr.
  const ReportStep* Find(const std::string& name) const;
  // The step's outcome ("ok", "note", "FAIL"), or "" when it was not printed.
  std::string Outcome(const std::string& name) const;
  // The step's place among the steps, or npos when it was not printed.
  std::size_t Position(const std::string& name) const;
  // Whether the step was printed and says these words.
  bool StepSays(const std::string& name, const std::string& words) const;
  // Whether anything in the report (a heading, a step, a detail, the verdict) holds these words.
  bool Says(const std::string& words) const;
  // What the report quotes of the client's own console output (the step "client console"):
  // each quoted line as printed, escapes and all, without its quote mark; none when it
  // wrote nothing.
  std::vector<std::string> ClientWords() const;
};

// Reads the report from a program's output (LF or CR LF line ends).
DoctorReport ParseDoctorReport(const std::string& output);

// Whether text holds words, where any run of spaces in either counts as one space: a
// column's padding never decides, the words and figures do.
bool HoldsWords(const std::string& text, const std::string& words);

// The seconds text gives right after the words ("... within 5.1 s" after "within "), or NaN
// when it gives none there.
double SecondsAfter(const std::string& text, const std::string& words);

// How a step's words are looked for: in its finding or a detail line, as its whole
// finding, or as one whole detail line.
enum class Match { kSays, kWholeFinding, kDetailLine };

// What a case expects of one step: its outcome and, unless empty, its words.
struct StepExpectation {
  std::string step;
  std::string outcome;
  std::string words = "";
  Match match = Match::kSays;
};

// "" when the report meets the expectation; otherwise what it found instead.
std::string Unmet(const DoctorReport& report, const StepExpectation& expected);

#endif
