// The guided check, for a user who started the probe from File Explorer: the doctor, the
// offer to adopt the installed client when its handshake texts are not the plugin's, the
// doctor again, the live bars for a while, and a window that stays open until Enter.
#ifndef TOOLS_PROBE_GUIDED_GUIDED_CHECK_H
#define TOOLS_PROBE_GUIDED_GUIDED_CHECK_H

namespace probe {

// Returns the exit status of the last part it ran.
int RunGuidedCheck();

}  // namespace probe

#endif
