// One step of the doctor or of adopt: what it checked, what it found and what to do about
// it.
#ifndef TOOLS_PROBE_CHECKS_REPORT_DOCTOR_STEP_H
#define TOOLS_PROBE_CHECKS_REPORT_DOCTOR_STEP_H

#include <string>
#include <vector>

namespace probe {

enum class StepOutcome { kPassed, kNote, kFailed };

struct DoctorStep {
  std::string name;
  StepOutcome outcome;
  std::string finding;                    // what the step found, in plain words
  std::string advice;                     // what to do about a failure (empty otherwise)
  std::vector<std::string> details = {};  // further lines shown under the step's own
};

}  // namespace probe

#endif
