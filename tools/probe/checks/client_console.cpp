#include "tools/probe/checks/client_console.h"

#include <string>

#include "tools/probe/checks/report/step_catalogue.h"

namespace probe {

namespace {

// At most this many of the client's lines are shown, however short: a client that writes
// a thousand empty lines gets no thousand lines of the report.
constexpr std::size_t kShownLines = 16;
// Before each of the client's lines, so that none looks like one of the report's.
constexpr char kQuoteMark[] = "| ";

std::string Bytes(unsigned long long count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

}  // namespace

std::optional<DoctorStep> ClientConsoleStep(const CapturedConsole& console) {
  if (console.total == 0) return std::nullopt;
  DoctorStep step{kStepClientConsole, StepOutcome::kPassed,
                  "the client wrote to the console (" + Bytes(console.total) +
                      ", quoted below after \"|\"); nothing to do: the host "
                      "application shows none of it, and it changes nothing in tracking",
                  ""};
  const std::string& kept = console.kept;
  std::size_t shown = 0;
  while (shown < kept.size() && step.details.size() < kShownLines) {
    const std::size_t lineEnd = kept.find('\n', shown);
    const std::size_t end = lineEnd == std::string::npos ? kept.size() : lineEnd;
    std::string line = kept.substr(shown, end - shown);
    // A line's end as the C runtime's text mode writes it (CR LF, or CR CR LF for a CR LF
    // the client wrote): at the line's end a CR shows nothing.
    while (!line.empty() && line.back() == '\r') line.pop_back();
    // The report's printing escapes what the line holds.
    step.details.push_back(kQuoteMark + line);
    shown = lineEnd == std::string::npos ? end : lineEnd + 1;
  }
  if (console.total > shown) {
    step.details.push_back("(and " + Bytes(console.total - shown) + " more, not shown)");
  }
  return step;
}

}  // namespace probe
