// The name of every step the doctor (and adopt, which takes the doctor's first steps) can
// print, in the order they take them. The user guide's troubleshooting table has a row for
// each, and a test holds it to that.
#ifndef TOOLS_PROBE_CHECKS_REPORT_STEP_NAMES_H
#define TOOLS_PROBE_CHECKS_REPORT_STEP_NAMES_H

#include "tracker_client/client_entry_point_list.h"

namespace probe {

inline constexpr char kStepHandshakeRecord[] = "handshake record";
inline constexpr char kStepRegistryKey[] = "registry key";
inline constexpr char kStepRegistryValue[] = "registry value";
inline constexpr char kStepFolder[] = "folder";
inline constexpr char kStepFullPath[] = "full path";
inline constexpr char kStepClientFile[] = "client file";
inline constexpr char kStepLoad[] = "load";
// The entry points' steps are named as the client exports them, from the plugin's list.
#define DOCTOR_STEP_ENTRY_POINT_TEXT(name, type, required) #name
inline constexpr char kStepGetSignature[] =
    CLIENT_HANDSHAKE_ENTRY_POINT(DOCTOR_STEP_ENTRY_POINT_TEXT);
#undef DOCTOR_STEP_ENTRY_POINT_TEXT
inline constexpr char kStepSignatureText1[] = "signature text 1";
inline constexpr char kStepSignatureText2[] = "signature text 2";
inline constexpr char kStepSaveTexts[] = "save texts";
inline constexpr char kStepStartTracking[] = "start tracking";
inline constexpr char kStepLiveFrames[] = "live frames";
inline constexpr char kStepDropouts[] = "dropouts";
inline constexpr char kStepStopTracking[] = "stop tracking";
inline constexpr char kStepRecord[] = "record";
inline constexpr char kStepPicture[] = "picture";
// trackir-probe adopt's own steps, after the doctor's up to NP_GetSignature.
inline constexpr char kStepClientTexts[] = "client texts";
inline constexpr char kStepWritePlugin[] = "write plugin";
inline constexpr char kStepCheckNewPlugin[] = "check new plugin";
inline constexpr char kStepReplacePlugin[] = "replace plugin";
// The probe itself, after adopt's worker ended, reads the DLL back from the disk.
inline constexpr char kStepReadBack[] = "read back";

// The bound entry points are steps too.
#define DOCTOR_STEP_ENTRY_POINT_NAME(name, type, required) #name,
inline constexpr const char* kDoctorStepNames[] = {
    kStepHandshakeRecord, kStepRegistryKey,
    kStepRegistryValue,   kStepFolder,
    kStepFullPath,        kStepClientFile,
    kStepLoad,            kStepGetSignature,
    kStepSignatureText1,  kStepSignatureText2,
    CLIENT_BOUND_ENTRY_POINT_LIST(DOCTOR_STEP_ENTRY_POINT_NAME) kStepSaveTexts,
    kStepStartTracking,   kStepLiveFrames,
    kStepDropouts,
    kStepStopTracking,
    kStepRecord,
    kStepPicture,
    kStepClientTexts,
    kStepWritePlugin,
    kStepCheckNewPlugin,
    kStepReplacePlugin,
    kStepReadBack,
};
#undef DOCTOR_STEP_ENTRY_POINT_NAME

}  // namespace probe

#endif
