// The one concrete plugin: connects the host's camera controls to the head tracker.
#ifndef PLUGIN_TRACKIR_PLUGIN_H
#define PLUGIN_TRACKIR_PLUGIN_H

#include "platform/win32_api.h"
#include "plugin_api/plugin_interface.h"
#include "pose/head_pose.h"
#include "tracker_client/client_entry_points.h"

class TrackIRPlugin final : public InternalsPluginV01 {
 public:
  TrackIRPlugin() = default;
  // Frees the object only: the client library and its registration stay as they are.
  ~TrackIRPlugin() override = default;

  TrackIRPlugin(const TrackIRPlugin&) = delete;
  TrackIRPlugin& operator=(const TrackIRPlugin&) = delete;

  void BeginPlugin() override;
  void EndPlugin() override;
  void EnterActive() override;
  void ExitActive() override;
  bool WantsViewInfo() override;
  void UpdateViewInfo(const ViewInfo& info) override;
  bool ProvidesInputs() override;
  void UpdateInputs(double elapsedTime) override;
  void EnableInputs() override;
  void DisableInputs() override;
  bool ReadControl(const char* name, double& value) override;

 private:
  HMODULE clientModule = nullptr;
  HWND windowHandle = nullptr;
  HeadPose headPose = {};
  bool active = false;
  bool clientLoaded = false;
  ClientEntryPoints entryPoints = {};
};

#endif
