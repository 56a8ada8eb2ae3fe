#include "tools/probe/doctor/live/tracking_session.h"

#include <windows.h>

#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/checks/worker/call_limits.h"
#include "tools/probe/checks/worker/watched_entry_points.h"
#include "tools/probe/checks/worker/worker_link.h"
#include "tracker_client/client_constants.h"
#include "tracker_client/tracking.h"

namespace probe {

namespace {

// The plugin's start sequence asks NP_QueryVersion once and ignores the answer. The
// doctor hands it this in place of the client's entry point, which it calls unchanged,
// so that the answer can be shown without a call the plugin does not make.
NpQueryVersionFn clientQueryVersion = nullptr;
bool versionAnswered = false;
std::uint64_t answeredVersion = 0;

int RecordQueryVersion(std::uint64_t* version) {
  const int result = clientQueryVersion(version);
  versionAnswered = true;
  answeredVersion = *version;
  return result;
}

}  // namespace

TrackingSession::TrackingSession(HMODULE& module, ClientEntryPoints& entryPoints)
    : module_(module), entryPoints_(entryPoints) {
  module = nullptr;
  entryPoints = {};
}

bool TrackingSession::Start(HWND window, std::uint16_t profileId) {
  ClientEntryPoints seen = entryPoints_;
  clientQueryVersion = entryPoints_.NP_QueryVersion;
  versionAnswered = false;
  if (seen.NP_QueryVersion != nullptr) seen.NP_QueryVersion = RecordQueryVersion;
  EndWorkerIfOrphaned();
  WatchCallsAs(kStepStartTracking, kClientCallLimitMilliseconds);
  return StartTracking(WatchedEntryPoints(seen), window, profileId);
}

bool TrackingSession::VersionAnswered() const { return versionAnswered; }

std::uint64_t TrackingSession::AnsweredVersion() const { return answeredVersion; }

std::string TrackingSession::Stop() {
  if (stopped_.exchange(true)) return "";
  std::string done = entryPoints_.NP_StopDataTransmission != nullptr
                         ? "stopped data transmission"
                         : "could not stop data transmission (no NP_StopDataTransmission)";
  done += entryPoints_.NP_UnregisterWindowHandle != nullptr
              ? ", unregistered the window"
              : ", did not unregister the window (no NP_UnregisterWindowHandle)";
  WatchCallsAs(kStepStopTracking, kClientCallLimitMilliseconds);
  ClientEntryPoints watched = WatchedEntryPoints(entryPoints_);
  StopTracking(module_, watched);
  entryPoints_ = ClientEntryPoints{};
  return done + " and released the client";
}

void TrackingSession::PinClient() const {
  HMODULE pinned = nullptr;
  if (module_ != nullptr) {
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(module_), &pinned);
  }
}

}  // namespace probe
