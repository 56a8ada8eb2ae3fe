// The plugins a frame is measured on, each started as the host starts one.
#ifndef BENCHMARKS_FRAME_PLUGINS_H
#define BENCHMARKS_FRAME_PLUGINS_H

#include <string>

#include "plugin_api/plugin_interface.h"

struct FramePlugin {
  const char* name;
  InternalsPlugin* (*create)();
  void (*destroy)(InternalsPlugin* plugin);
  bool answersControls;  // false for the floors, which answer nothing
};

constexpr const char kTrackIRPluginName[] = "TrackIRPlugin";
constexpr const char kDispatchFloorName[] = "DispatchFloor";
constexpr const char kOnePassFloorName[] = "OnePassFloor";
constexpr const char kStraightforwardName[] = "Straightforward";

extern const FramePlugin kFramePlugins[4];

// Null for a name not in the table.
const FramePlugin* FindFramePlugin(const std::string& name);

// Stages the quiet client, then start-up, a view with a window, and the active phase.
// Empty on success; otherwise what went wrong (a plugin that should answer but does not).
std::string StartLikeHost(const FramePlugin& kind, InternalsPlugin& plugin);
void StopLikeHost(InternalsPlugin& plugin);

#endif
