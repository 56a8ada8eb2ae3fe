// The name of every step the doctor can print, in the order it takes them. The user
// guide's troubleshooting table has a row for each, and a test holds it to that.
#ifndef TOOLS_PROBE_DOCTOR_REPORT_STEP_NAMES_H
#define TOOLS_PROBE_DOCTOR_REPORT_STEP_NAMES_H

namespace probe {

inline constexpr char kStepRegistryKey[] = "registry key";
inline constexpr char kStepRegistryValue[] = "registry value";
inline constexpr char kStepFolder[] = "folder";
inline constexpr char kStepFullPath[] = "full path";
inline constexpr char kStepClientFile[] = "client file";
inline constexpr char kStepLoad[] = "load";
inline constexpr char kStepGetSignature[] = "NP_GetSignature";
inline constexpr char kStepSignatureText1[] = "signature text 1";
inline constexpr char kStepSignatureText2[] = "signature text 2";
inline constexpr char kStepSaveTexts[] = "save texts";
inline constexpr char kStepStartTracking[] = "start tracking";
inline constexpr char kStepLiveFrames[] = "live frames";
inline constexpr char kStepStopTracking[] = "stop tracking";

// The bound entry points are steps too: each is named as the client exports it.
inline constexpr const char* kDoctorStepNames[] = {
    kStepRegistryKey,
    kStepRegistryValue,
    kStepFolder,
    kStepFullPath,
    kStepClientFile,
    kStepLoad,
    kStepGetSignature,
    kStepSignatureText1,
    kStepSignatureText2,
    "NP_RegisterWindowHandle",
    "NP_UnregisterWindowHandle",
    "NP_RegisterProgramProfileID",
    "NP_QueryVersion",
    "NP_RequestData",
    "NP_GetData",
    "NP_StopCursor",
    "NP_StartDataTransmission",
    "NP_StopDataTransmission",
    kStepSaveTexts,
    kStepStartTracking,
    kStepLiveFrames,
    kStepStopTracking,
};

}  // namespace probe

#endif
