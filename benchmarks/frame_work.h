// One host frame: an input update and a query for every camera control.
#ifndef BENCHMARKS_FRAME_WORK_H
#define BENCHMARKS_FRAME_WORK_H

#include "pose/camera_control_names.h"
#include "plugin_api/plugin_interface.h"

// Kept in a translation unit of its own, apart from every plugin class, so each call
// stays a virtual call through the object's table.
void RunFrame(InternalsPlugin& plugin, double (&values)[kCameraControlCount]);

#endif
