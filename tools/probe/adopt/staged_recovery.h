// What an interrupted adopt left beside the plugin, found by the next run before it does
// anything else: each staged file is removed when its bytes are also elsewhere (a new DLL
// never put in place, a copy of the DLL still in place, a file cut short), and recovered
// onto its kept name when it is the only copy of a DLL the user had. Never removed while
// it is the only copy.
#ifndef TOOLS_PROBE_ADOPT_STAGED_RECOVERY_H
#define TOOLS_PROBE_ADOPT_STAGED_RECOVERY_H

#include <optional>

#include "tools/probe/adopt/adopt_steps.h"
#include "tools/probe/checks/report/doctor_step.h"

namespace probe {

// The step that says what was found and what became of each file; none when nothing
// was left. paths: as PathsFor gives them for the DLL in place now.
std::optional<DoctorStep> RecoverStaged(const AdoptPaths& paths);

}  // namespace probe

#endif
