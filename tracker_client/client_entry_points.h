// The client library's entry points, held as plain function pointers. A null entry
// is an entry point the library does not export; every caller checks before calling.
#ifndef TRACKER_CLIENT_CLIENT_ENTRY_POINTS_H
#define TRACKER_CLIENT_CLIENT_ENTRY_POINTS_H

#include <cstddef>
#include <cstdint>

#include "platform/win32_api.h"
#include "tracker_client/client_entry_point_list.h"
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

// The bound entry points, in binding order (NP_GetSignature is not kept).
struct ClientEntryPoints {
#define CLIENT_ENTRY_POINT_FIELD(name, type, required) type name;
  CLIENT_BOUND_ENTRY_POINT_LIST(CLIENT_ENTRY_POINT_FIELD)
#undef CLIENT_ENTRY_POINT_FIELD
};

// One entry point the plugin looks up, and whether a client without it can track.
struct ClientEntryPointRow {
  const char* name;
  bool required;
};

// Every entry point in lookup order: NP_GetSignature first, then the bound ones in the
// order of ClientEntryPoints.
constexpr ClientEntryPointRow kClientEntryPoints[] = {
#define CLIENT_ENTRY_POINT_ROW(name, type, required) {#name, (required) != 0},
    CLIENT_ENTRY_POINT_LIST(CLIENT_ENTRY_POINT_ROW)
#undef CLIENT_ENTRY_POINT_ROW
};
constexpr std::size_t kClientEntryPointCount = sizeof kClientEntryPoints / sizeof kClientEntryPoints[0];

// The handshake's entry point, and where the bound ones begin in kClientEntryPoints.
constexpr ClientEntryPointRow kSignatureEntryPoint = kClientEntryPoints[0];
constexpr std::size_t kFirstBoundEntryPoint = 1;

// Converts a looked-up address to the entry point's own type (null stays null).
template <typename Function>
Function EntryPointFrom(FARPROC address) {
  // Passing through void (*)() keeps compilers from flagging the change of signature.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

#endif
