// What the client wrote to the worker's standard output and error, shown once at the
// end of the report as the client's own words: quoted, escaped as any outside text is,
// and cut short, so that it can never pass for a line of the report.
#ifndef TOOLS_PROBE_CHECKS_CLIENT_CONSOLE_H
#define TOOLS_PROBE_CHECKS_CLIENT_CONSOLE_H

#include <optional>

#include "tools/probe/checks/report/doctor_step.h"
#include "tools/probe/checks/worker/console_capture.h"

namespace probe {

// The heading the step is shown under.
inline constexpr char kClientConsoleHeading[] = "The tracker client's own words:";

// The step; none when the client wrote nothing.
std::optional<DoctorStep> ClientConsoleStep(const CapturedConsole& console);

}  // namespace probe

#endif
