// The client library's entry points, held as plain function pointers. A null entry
// is an entry point the library does not export; every caller checks before calling.
#ifndef TRACKER_CLIENT_CLIENT_ENTRY_POINTS_H
#define TRACKER_CLIENT_CLIENT_ENTRY_POINTS_H

#include <cstdint>

#include "platform/win32_api.h"
#include "tracker_client/client_records.h"

using NpRegisterWindowHandleFn = int (*)(HWND window);
using NpUnregisterWindowHandleFn = int (*)();
using NpRegisterProgramProfileIdFn = int (*)(std::uint16_t profileId);
using NpQueryVersionFn = int (*)(std::uint64_t* version);
using NpRequestDataFn = int (*)(std::uint16_t dataMask);
using NpGetDataFn = int (*)(ClientFrame* frame);
using NpStopCursorFn = int (*)();
using NpStartDataTransmissionFn = int (*)();
using NpStopDataTransmissionFn = int (*)();
using NpGetSignatureFn = int (*)(ClientSignature* signature);

// Every bound entry point with its type, in binding order.
#define CLIENT_ENTRY_POINT_LIST(X)                           \
  X(NP_RegisterWindowHandle, NpRegisterWindowHandleFn)       \
  X(NP_UnregisterWindowHandle, NpUnregisterWindowHandleFn)   \
  X(NP_RegisterProgramProfileID, NpRegisterProgramProfileIdFn) \
  X(NP_QueryVersion, NpQueryVersionFn)                       \
  X(NP_RequestData, NpRequestDataFn)                         \
  X(NP_GetData, NpGetDataFn)                                 \
  X(NP_StopCursor, NpStopCursorFn)                           \
  X(NP_StartDataTransmission, NpStartDataTransmissionFn)     \
  X(NP_StopDataTransmission, NpStopDataTransmissionFn)

struct ClientEntryPoints {
#define CLIENT_ENTRY_POINT_FIELD(name, type) type name;
  CLIENT_ENTRY_POINT_LIST(CLIENT_ENTRY_POINT_FIELD)
#undef CLIENT_ENTRY_POINT_FIELD
};

// Converts a looked-up address to the entry point's own type (null stays null).
template <typename Function>
Function EntryPointFrom(FARPROC address) {
  // Passing through void (*)() keeps compilers from flagging the change of signature.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

#endif
