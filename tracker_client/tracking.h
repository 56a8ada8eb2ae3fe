// Preparing a bound client for sampling, reading its frames, and undoing it.
#ifndef TRACKER_CLIENT_TRACKING_H
#define TRACKER_CLIENT_TRACKING_H

#include <cstdint>

#include "platform/win32_api.h"
#include "tracker_client/client_entry_points.h"

// Registers the window and the program profile, requests data and starts transmission.
// A missing required entry point ends the sequence with false; optional ones are skipped.
bool StartTracking(const ClientEntryPoints& entryPoints, HWND windowHandle,
                   std::uint16_t profileId);

// Takes one frame from the client into frame, zeroed first so that a client that
// returns without writing leaves no stack bytes in it. False, with no call, when the
// client lacks NP_GetData. Inline: it is the one client call of every input update.
inline bool ReadClientFrame(const ClientEntryPoints& entryPoints, ClientFrame& frame) {
  if (entryPoints.NP_GetData == nullptr) return false;
  frame = ClientFrame{};
  entryPoints.NP_GetData(&frame);
  return true;
}

// Stops transmission, unregisters the window and releases the library, then forgets
// the library and every entry point so that no later call can reach it.
void StopTracking(HMODULE& clientModule, ClientEntryPoints& entryPoints);

#endif
