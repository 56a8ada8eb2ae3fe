// Preparing a bound client for sampling, and undoing it.
#ifndef TRACKER_CLIENT_TRACKING_H
#define TRACKER_CLIENT_TRACKING_H

#include "platform/win32_api.h"
#include "tracker_client/client_entry_points.h"

// Registers the window and the program profile, requests data and starts transmission.
// A missing required entry point ends the sequence with false; optional ones are skipped.
bool StartTracking(const ClientEntryPoints& entryPoints, HWND windowHandle);

// Stops transmission, unregisters the window and releases the library, then forgets
// the library and every entry point so that no later call can reach it.
void StopTracking(HMODULE& clientModule, ClientEntryPoints& entryPoints);

#endif
