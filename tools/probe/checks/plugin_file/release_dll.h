// Whether the plugin DLL is the one its release's BUILD-INFO.txt describes, adopted or
// not: the DLL's digest with its handshake record zeroed (tools/handshake/release_digest.h)
// against BUILD-INFO.txt's line, the file beside the DLL. After adopt the DLL's line in
// SHA256SUMS no longer matches by design; this tells such a DLL from a damaged one.
#ifndef TOOLS_PROBE_CHECKS_PLUGIN_FILE_RELEASE_DLL_H
#define TOOLS_PROBE_CHECKS_PLUGIN_FILE_RELEASE_DLL_H

#include <optional>

#include "tools/probe/checks/plugin_record/plugin_handshake.h"
#include "tools/probe/checks/report/doctor_step.h"

namespace probe {

// The "release DLL" step for a DLL whose record was found; none when no BUILD-INFO.txt
// lies beside it (a DLL copied into the host's folder alone), where there is nothing to
// compare with.
std::optional<DoctorStep> ReleaseDllStep(const PluginHandshake& plugin);

}  // namespace probe

#endif
