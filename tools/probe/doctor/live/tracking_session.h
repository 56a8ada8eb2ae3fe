// The client the plugin's load bound, started by the plugin's own code, and stopped and
// released by it when the session ends, however it ends.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_TRACKING_SESSION_H
#define TOOLS_PROBE_DOCTOR_LIVE_TRACKING_SESSION_H

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/win32_api.h"
#include "tracker_client/client_entry_points.h"

namespace probe {

class TrackingSession {
 public:
  // Takes over the library and its bound entry points; module and entryPoints are
  // left empty.
  TrackingSession(HMODULE& module, ClientEntryPoints& entryPoints);
  ~TrackingSession() { Stop(); }
  TrackingSession(const TrackingSession&) = delete;
  TrackingSession& operator=(const TrackingSession&) = delete;

  // The plugin's start sequence; false when it stopped at a missing entry point.
  bool Start(HWND window, std::uint16_t profileId);

  const ClientEntryPoints& EntryPoints() const { return entryPoints_; }
  // What the client answered to NP_QueryVersion in the start sequence, if it was asked.
  bool VersionAnswered() const;
  std::uint64_t AnsweredVersion() const;

  // The plugin's stop sequence; what it did, in words; empty once it has begun. Safe to
  // call from a second thread while the first is stuck in a client call.
  std::string Stop();
  // Keeps the client's library in memory until the process ends, so that releasing it
  // cannot pull the code from under a thread still inside it.
  void PinClient() const;

 private:
  HMODULE module_;
  ClientEntryPoints entryPoints_;
  std::atomic<bool> stopped_{false};
};

}  // namespace probe

#endif
