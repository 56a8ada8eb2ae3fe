/* Every entry point the plugin looks up in the client library, in lookup order, as
 *   X(name, FunctionType, required)
 * required 1: a client without it never tracks: it is refused (NP_GetSignature), its
 * tracking never starts, or no frame is ever read from it (NP_GetData); required 0:
 * a client without it tracks all the same, the call skipped.
 * NP_GetSignature is looked up for the handshake and not kept; the others are bound
 * into ClientEntryPoints in this order. Plain C, so the simulated client takes its
 * names from here; the function types are named in client_entry_points.h. */
#ifndef TRACKER_CLIENT_CLIENT_ENTRY_POINT_LIST_H
#define TRACKER_CLIENT_CLIENT_ENTRY_POINT_LIST_H

#define CLIENT_HANDSHAKE_ENTRY_POINT(X) X(NP_GetSignature, NpGetSignatureFn, 1)

#define CLIENT_BOUND_ENTRY_POINT_LIST(X)                          \
  X(NP_RegisterWindowHandle, NpRegisterWindowHandleFn, 1)         \
  X(NP_UnregisterWindowHandle, NpUnregisterWindowHandleFn, 0)     \
  X(NP_RegisterProgramProfileID, NpRegisterProgramProfileIdFn, 1) \
  X(NP_QueryVersion, NpQueryVersionFn, 0)                         \
  X(NP_RequestData, NpRequestDataFn, 1)                           \
  X(NP_GetData, NpGetDataFn, 1)                                   \
  X(NP_StopCursor, NpStopCursorFn, 0)                             \
  X(NP_StartDataTransmission, NpStartDataTransmissionFn, 1)       \
  X(NP_StopDataTransmission, NpStopDataTransmissionFn, 0)

#define CLIENT_ENTRY_POINT_LIST(X) \
  CLIENT_HANDSHAKE_ENTRY_POINT(X)  \
  CLIENT_BOUND_ENTRY_POINT_LIST(X)

#endif
