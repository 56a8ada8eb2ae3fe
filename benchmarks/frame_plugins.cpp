/*
 * Keeps the table of measured plugins and brings one up and down in the host's order. A plugin
 * comes from its entry's create function, goes through StartLikeHost and later StopLikeHost, and
 * ends in the same entry's destroy function. The client is staged before BeginPlugin, because that
 * is where a plugin may load it.
 */
#include "benchmarks/frame_plugins.h"

#include "benchmarks/quiet_client.h"
#include "benchmarks/reference_plugins.h"
#include "plugin/plugin_exports.h"

namespace {

InternalsPlugin* CreateTrackIRPlugin() {
  return static_cast<InternalsPlugin*>(CreatePluginObject());
}
void DestroyTrackIRPlugin(InternalsPlugin* plugin) { DestroyPluginObject(plugin); }
void DestroyReference(InternalsPlugin* plugin) { delete plugin; }

}  // namespace

// Each row pairs a create function with its matching destroy: DestroyPluginObject for the exported
// plugin, plain delete for the references.
const FramePlugin kFramePlugins[4] = {
    {kTrackIRPluginName, CreateTrackIRPlugin, DestroyTrackIRPlugin, true},
    {kDispatchFloorName, CreateDispatchFloor, DestroyReference, false},
    {kOnePassFloorName, CreateOnePassFloor, DestroyReference, false},
    {kStraightforwardName, CreateStraightforwardPlugin, DestroyReference, true},
};

const FramePlugin* FindFramePlugin(const std::string& name) {
  for (const FramePlugin& kind : kFramePlugins) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

std::string StartLikeHost(const FramePlugin& kind, InternalsPlugin& plugin) {
  const std::string staged = StageQuietClient();
  if (!staged.empty()) return staged;
  ViewInfo view = {};
  view.windowHandle = reinterpret_cast<HWND>(&view);  // any non-null handle
  plugin.BeginPlugin();
  plugin.UpdateViewInfo(view);
  plugin.EnterActive();

  // One update with no elapsed time takes a first pose, so a positive yaw proves the path from
  // client to answer before any frame is measured.
  plugin.UpdateInputs(0.0);
  double value = 0.0;
  if (kind.answersControls && !(plugin.ReadControl("Camera_YawLeft", value) && value > 0.0)) {
    return std::string(kind.name) + " does not answer from the simulated client";
  }
  return std::string();
}

void StopLikeHost(InternalsPlugin& plugin) {
  plugin.ExitActive();
  plugin.EndPlugin();
}
