#include "tools/probe/checks/verdict.h"

#include <string>
#include <vector>

#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

// "every step passed", or, so that a note is never passed over, "no step failed, but
// mind the notes at "live frames" and "dropouts"".
std::string NoFailureWords(const std::vector<std::string>& notes) {
  if (notes.empty()) return "every step passed";
  std::string words = "no step failed, but mind the note";
  words += notes.size() == 1 ? " at " : "s at ";
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0) words += i + 1 == notes.size() ? " and " : ", ";
    words += "\"" + PrintableText(notes[i]) + "\"";
  }
  return words;
}

}  // namespace

int PrintVerdict(const StepLog& log, std::FILE* out) {
  const DoctorStep* firstFailure = log.FirstFailure();
  if (firstFailure == nullptr) {
    PrintFormatted(out, "Verdict: %s.%s\n", NoFailureWords(log.Notes()).c_str(),
                   log.PassedWords().c_str());
    return kExitSuccess;
  }
  PrintFormatted(
      out, "Verdict: failed at \"%s\": %s.\n%s\n", PrintableText(firstFailure->name).c_str(),
      PrintableText(firstFailure->finding).c_str(), PrintableText(firstFailure->advice).c_str());
  return kExitDoctorFoundFault;
}

}  // namespace probe
