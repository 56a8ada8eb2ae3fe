// Walks the tracker client's location, load and handshake the way the plugin does when
// the host starts it, independently of the plugin, and says what each step found.
#ifndef TOOLS_PROBE_DOCTOR_H
#define TOOLS_PROBE_DOCTOR_H

#include <cstdio>
#include <string>
#include <vector>

namespace probe {

enum class StepOutcome { kPassed, kNote, kFailed };

struct DoctorStep {
  std::string name;
  StepOutcome outcome;
  std::string finding;  // what the step found, in plain words
  std::string advice;   // what to do about a failure (empty otherwise)
  std::vector<std::string> details = {};  // further lines shown under the step's own
};

// The advice for a client that lacks an entry point the plugin needs.
inline constexpr char kAdviceMissingEntryPoint[] =
    "This NPClient64.dll lacks an entry point the plugin needs: install the tracker vendor's "
    "current client software.";

// Every step that could be taken, in the plugin's order. A step that needs an earlier
// one's result is not taken when that one failed.
std::vector<DoctorStep> ExamineTrackerClient();

// One step's line, and its details under it.
void PrintDoctorStep(const DoctorStep& step, std::FILE* out);

struct ProbeOptions;

// The doctor command: every step, the verdict, and the exit status.
int RunDoctor(const ProbeOptions& options, std::FILE* out);

}  // namespace probe

#endif
