// One host session of a plugin DLL against the bundled client: the DLL freshly loaded (its
// module state as when a host starts), driven through the host's calls for a number of
// input updates, with each update's answers kept beside the frame the client delivered
// for it and the client calls the plugin made.
#ifndef TOOLS_PROBE_SELFTEST_CLIENT_SESSION_H
#define TOOLS_PROBE_SELFTEST_CLIENT_SESSION_H

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "tools/probe/shared/host_run.h"
#include "tools/probe/selftest/bundled_client.h"

namespace probe {

struct SessionUpdate {
  UpdateReading reading;
  ClientFrame served;              // the frame the client held after this update
  std::vector<SimCall> calls;   // the client calls during this update
};

struct ClientSession {
  std::string pluginError;  // not empty: the DLL could not be loaded as a plugin
  bool objectCreated = false;
  bool interrupted = false;
  HWND window = nullptr;            // the window the plugin was given
  std::vector<SimCall> startCalls;  // from BeginPlugin to the window's tracking start
  std::vector<SessionUpdate> updates;
  std::vector<SimCall> stopCalls;   // ExitActive to DestroyPluginObject
};

// Before update n (from 1) runs: a chance to set the frame the client delivers for it.
using ClientBeforeUpdate = std::function<void(long update)>;

ClientSession RunClientSession(const std::string& pluginPath, const BundledClient& client,
                               long updates, const ClientBeforeUpdate& beforeUpdate,
                               const std::atomic<bool>& stopRequested);

}  // namespace probe

#endif
