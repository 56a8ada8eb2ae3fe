#include "tracker_client/tracking.h"

#include <cstdint>

#include "tracker_client/client_constants.h"

bool StartTracking(const ClientEntryPoints& entryPoints, HWND windowHandle,
                   std::uint16_t profileId) {
  if (entryPoints.NP_RegisterWindowHandle == nullptr) return false;
  entryPoints.NP_RegisterWindowHandle(windowHandle);

  if (entryPoints.NP_RegisterProgramProfileID == nullptr) return false;
  entryPoints.NP_RegisterProgramProfileID(profileId);

  if (entryPoints.NP_QueryVersion != nullptr) {
    std::uint64_t version = 0;  // asked for, never used
    entryPoints.NP_QueryVersion(&version);
  }

  if (entryPoints.NP_RequestData == nullptr) return false;
  entryPoints.NP_RequestData(kRequestedDataMask);

  if (entryPoints.NP_StopCursor != nullptr) entryPoints.NP_StopCursor();

  if (entryPoints.NP_StartDataTransmission == nullptr) return false;
  entryPoints.NP_StartDataTransmission();
  return true;
}

void StopTracking(HMODULE& clientModule, ClientEntryPoints& entryPoints) {
  if (entryPoints.NP_StopDataTransmission != nullptr) entryPoints.NP_StopDataTransmission();
  if (entryPoints.NP_UnregisterWindowHandle != nullptr) entryPoints.NP_UnregisterWindowHandle();
  if (clientModule != nullptr) FreeLibrary(clientModule);
  clientModule = nullptr;
  entryPoints = ClientEntryPoints{};
}
