// The client's bound entry points with each call told to the parent as it starts and
// returns (WatchedCall), for the plugin's own start and stop sequences to call: the
// parent then names the call that did not return, or that faulted.
#ifndef TOOLS_PROBE_CHECKS_WORKER_WATCHED_ENTRY_POINTS_H
#define TOOLS_PROBE_CHECKS_WORKER_WATCHED_ENTRY_POINTS_H

#include "tracker_client/client_entry_points.h"

namespace probe {

// Entry points that call these, each under the step and time limit last set. One client
// at a time: a later call replaces what an earlier one watched.
ClientEntryPoints WatchedEntryPoints(const ClientEntryPoints& client);

// The step the calls belong to from now on, and each call's time limit.
void WatchCallsAs(const char* step, unsigned long limitMilliseconds);

}  // namespace probe

#endif
