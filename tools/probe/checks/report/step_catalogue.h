// The catalogue of every step the doctor and adopt can print: one row per step, in the
// order they are taken, as
//   PROBE_STEP(constant, printed name, taken when, examined by)
// "taken when" names a rule of checks/step_rules.h, asked given the steps before it;
// "examined by" names the function that takes the step and reports it. Consecutive rows
// that name the same function are examined by one call of it, taken when the first of
// them is; the rows after the first then say SameCallAsAbove. The stage is the list a row
// stands in. From these lists come the step names (below), the doctor's walk
// (doctor_command.cpp), adopt's (adopt_command.cpp) and the user guide's check that its
// troubleshooting table has a row for each step. Adding a step: its function in its
// stage's folder, one row here, and its row in the guide.
#ifndef TOOLS_PROBE_CHECKS_REPORT_STEP_CATALOGUE_H
#define TOOLS_PROBE_CHECKS_REPORT_STEP_CATALOGUE_H

#include "tracker_client/client_entry_point_list.h"

// The plugin DLL's own record, the DLL against BUILD-INFO.txt beside it (only when that
// file is there), then the DLL loaded as the host loads it, in the worker
// (checks/plugin_file/).
#define PROBE_PLUGIN_FILE_STEPS                                                      \
  PROBE_STEP(kStepHandshakeRecord, "handshake record", Always, ExaminePluginFile)    \
  PROBE_STEP(kStepReleaseDll, "release DLL", SameCallAsAbove, ExaminePluginFile)     \
  PROBE_STEP(kStepPluginLoad, "plugin load", SameCallAsAbove, ExaminePluginFile)

// The plugin's load of the client, phase by phase (checks/load/): its path from the
// registry, the library's load and the handshake asked. Each step is printed before the
// next phase runs, so a client that hangs or faults is met after them.
#define PROBE_STEP_ENTRY_POINT_TEXT(name, type, required) #name
#define PROBE_CLIENT_LOAD_STEPS                                                      \
  PROBE_STEP(kStepRegistryKey, "registry key", RecordFound, ExamineRegistry)         \
  PROBE_STEP(kStepRegistryValue, "registry value", SameCallAsAbove, ExamineRegistry) \
  PROBE_STEP(kStepFolder, "folder", NoStepFailed, ExamineFolder)                     \
  PROBE_STEP(kStepFullPath, "full path", NoStepFailed, ExamineFullPath)              \
  PROBE_STEP(kStepClientFile, "client file", NoStepFailed, ExamineClientFile)        \
  PROBE_STEP(kStepLoad, "load", NoStepFailed, ExamineLoad)                           \
  PROBE_STEP(kStepGetSignature, CLIENT_HANDSHAKE_ENTRY_POINT(PROBE_STEP_ENTRY_POINT_TEXT), \
             ClientLoaded, AskClientSignature)

// The client's texts against the record's (checks/handshake/); the second is compared
// even when the first differs.
#define PROBE_HANDSHAKE_STEPS                                                            \
  PROBE_STEP(kStepSignatureText1, "signature text 1", SignatureAnswered, CompareText1)   \
  PROBE_STEP(kStepSignatureText2, "signature text 2", SignatureAnswered, CompareText2)

// Each entry point the plugin binds, named as the client exports it, from the plugin's
// own list (doctor/entry_points/).
#define PROBE_ENTRY_POINT_ROW(name, type, required) \
  PROBE_STEP(kStep##name, #name, ClientVerified, ExamineEntryPoints)
#define PROBE_ENTRY_POINT_STEPS CLIENT_BOUND_ENTRY_POINT_LIST(PROBE_ENTRY_POINT_ROW)

// --save-texts (doctor/save_texts/).
#define PROBE_SAVE_TEXTS_STEPS \
  PROBE_STEP(kStepSaveTexts, "save texts", SaveTextsAsked, SaveClientTexts)

// Tracking started as the plugin starts it, the frames read, tracking stopped, and the
// session's recording and picture when asked (doctor/live/).
#define PROBE_LIVE_STEPS                                                              \
  PROBE_STEP(kStepStartTracking, "start tracking", NoStepFailed, ExamineLiveFrames)   \
  PROBE_STEP(kStepLiveFrames, "live frames", SameCallAsAbove, ExamineLiveFrames)      \
  PROBE_STEP(kStepDropouts, "dropouts", SameCallAsAbove, ExamineLiveFrames)           \
  PROBE_STEP(kStepStopTracking, "stop tracking", SameCallAsAbove, ExamineLiveFrames)  \
  PROBE_STEP(kStepRecord, "record", SameCallAsAbove, ExamineLiveFrames)               \
  PROBE_STEP(kStepPicture, "picture", SameCallAsAbove, ExamineLiveFrames)

// The doctor: every stage.
#define PROBE_DOCTOR_STEPS  \
  PROBE_PLUGIN_FILE_STEPS   \
  PROBE_CLIENT_LOAD_STEPS   \
  PROBE_HANDSHAKE_STEPS     \
  PROBE_ENTRY_POINT_STEPS   \
  PROBE_SAVE_TEXTS_STEPS    \
  PROBE_LIVE_STEPS

// adopt's first step, which the probe takes itself before adopt's worker starts, and only
// when an interrupted run left staged files: what became of each. No walk takes it:
// RunAdopt (adopt_command.cpp) does.
#define PROBE_ADOPT_BEFORE_WORKER_STEPS \
  PROBE_STEP(kStepStagedFiles, "staged files", BeforeAdoptsWorker, RecoverStaged)

// adopt's own steps (adopt/), after the doctor's plugin-file and load stages.
#define PROBE_ADOPT_STEPS                                                              \
  PROBE_STEP(kStepClientTexts, "client texts", NoStepFailed, AdoptClient)              \
  PROBE_STEP(kStepWritePlugin, "write plugin", SameCallAsAbove, AdoptClient)           \
  PROBE_STEP(kStepCheckNewPlugin, "check new plugin", SameCallAsAbove, AdoptClient)    \
  PROBE_STEP(kStepReplacePlugin, "replace plugin", SameCallAsAbove, AdoptClient)

// adopt's last step, which the probe takes itself once adopt's worker has ended: the
// plugin read back from the disk. No walk takes it: RunAdopt (adopt_command.cpp) does,
// after a passed run or whenever the target may have changed.
#define PROBE_ADOPT_AFTER_WORKER_STEPS \
  PROBE_STEP(kStepReadBack, "read back", AfterAdoptsWorker, PluginReadBack::Step)

// The last step of doctor and adopt, which the probe takes itself once the worker has
// ended, and only when the client wrote to the worker's standard output or error: the
// client's words, quoted. No walk takes it: RunSupervised (checks/supervised_run.cpp) does.
#define PROBE_CLIENT_CONSOLE_STEPS \
  PROBE_STEP(kStepClientConsole, "client console", ClientWroteToConsole, ClientConsoleStep)

namespace probe {

// Each step's printed name, as kStepFolder and so on (kStepNP_GetData for an entry point).
#define PROBE_STEP(constant, name, taken, examine) inline constexpr char constant[] = name;
PROBE_DOCTOR_STEPS
PROBE_ADOPT_BEFORE_WORKER_STEPS
PROBE_ADOPT_STEPS
PROBE_ADOPT_AFTER_WORKER_STEPS
PROBE_CLIENT_CONSOLE_STEPS
#undef PROBE_STEP

// Every name, in the order the steps are taken.
#define PROBE_STEP(constant, name, taken, examine) constant,
inline constexpr const char* kDoctorStepNames[] = {
    PROBE_DOCTOR_STEPS PROBE_ADOPT_BEFORE_WORKER_STEPS PROBE_ADOPT_STEPS
        PROBE_ADOPT_AFTER_WORKER_STEPS PROBE_CLIENT_CONSOLE_STEPS};
#undef PROBE_STEP

}  // namespace probe

#endif
