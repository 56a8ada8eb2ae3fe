// Reading the doctor's output: the step its verdict names, and a step's own line.
#ifndef TESTS_PROBE_DOCTOR_OUTPUT_H
#define TESTS_PROBE_DOCTOR_OUTPUT_H

#include <string>

// The step the verdict names, or "" when every step passed.
inline std::string FailedStep(const std::string& output) {
  const std::string marker = "Verdict: failed at \"";
  const std::size_t start = output.find(marker);
  if (start == std::string::npos) return "";
  const std::size_t nameStart = start + marker.size();
  return output.substr(nameStart, output.find('"', nameStart) - nameStart);
}

// The first line the doctor printed for a step.
inline std::string StepLine(const std::string& output, const std::string& step) {
  const std::size_t at = output.find("  " + step + " ");
  if (at == std::string::npos) return "";
  const std::size_t start = output.rfind('\n', at) + 1;
  return output.substr(start, output.find('\n', at) - start);
}

#endif
