// Advice that steps of more than one stage give, kept here so that each stage's folder
// needs no other stage's.
#ifndef TOOLS_PROBE_CHECKS_REPORT_SHARED_ADVICE_H
#define TOOLS_PROBE_CHECKS_REPORT_SHARED_ADVICE_H

namespace probe {

// For a client that lacks an entry point the plugin needs: the entry-point stage's
// steps, and the start of tracking when the start sequence stops at one.
inline constexpr char kAdviceMissingEntryPoint[] =
    "This NPClient64.dll lacks an entry point the plugin needs: install the tracker vendor's "
    "current client software.";

// For a plugin DLL that is damaged or not the release's: the plugin-file stage's steps.
inline constexpr char kAdviceExtractAgain[] =
    "Extract TrackIRPlugin.dll from the release zip again (and run trackir-probe adopt again "
    "if it had adopted a client).";

}  // namespace probe

#endif
