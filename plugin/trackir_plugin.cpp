#include "plugin/trackir_plugin.h"

#include "plugin/build_handshake_record.h"
#include "pose/camera_controls.h"
#include "pose/pose_sampling.h"
#include "tracker_client/client_loader.h"
#include "tracker_client/record_handshake.h"
#include "tracker_client/tracking.h"

namespace {

// Shared by every plugin object in the process, zero at load and never reset.
SamplingState samplingState = {0, 0};

}  // namespace

// A second start-up without EndPlugin in between overwrites clientModule without
// releasing the library it held; the host is expected to pair the two.
void TrackIRPlugin::BeginPlugin() {
  headPose = HeadPose{};
  entryPoints = ClientEntryPoints{};
  if (LoadClient(ExpectedHandshake(kBuildHandshakeRecord), clientModule, entryPoints) ==
      LoadStage::kLoaded) {
    clientLoaded = true;
  }
}

void TrackIRPlugin::EndPlugin() { StopTracking(clientModule, entryPoints); }

void TrackIRPlugin::EnterActive() { active = true; }

void TrackIRPlugin::ExitActive() { active = false; }

bool TrackIRPlugin::WantsViewInfo() { return true; }

// Only the first non-null window handle starts tracking; a null one leaves the next
// call to try again.
void TrackIRPlugin::UpdateViewInfo(const ViewInfo& info) {
  if (windowHandle != nullptr) return;
  windowHandle = info.windowHandle;
  StartTracking(entryPoints, windowHandle, RegisteredProfileId(kBuildHandshakeRecord));
}

bool TrackIRPlugin::ProvidesInputs() { return clientLoaded; }

void TrackIRPlugin::UpdateInputs(double /*elapsedTime*/) {
  if (windowHandle == nullptr || !active || !clientLoaded) return;
  ClientFrame frame;
  if (ReadClientFrame(entryPoints, frame)) ApplyFrame(frame, samplingState, headPose);
}

void TrackIRPlugin::EnableInputs() {}

void TrackIRPlugin::DisableInputs() {}

bool TrackIRPlugin::ReadControl(const char* name, double& value) {
  if (!active || !clientLoaded) return false;
  return AnswerCameraControl(headPose, name, value);
}
