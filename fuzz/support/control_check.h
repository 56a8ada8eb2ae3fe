// Asks the plugin for camera controls and compares each answer with the model: the
// result, whether the value was written, and the written value bit for bit.
#ifndef FUZZ_SUPPORT_CONTROL_CHECK_H
#define FUZZ_SUPPORT_CONTROL_CHECK_H

#include "tools/rules_model/control_model.h"
#include "plugin_api/plugin_interface.h"

void CheckReadControl(InternalsPlugin& plugin, const char* name, const ControlAnswer& expected);

// All twelve controls, from the model's pose and flags.
void CheckAllControls(InternalsPlugin& plugin, const ModelPose& pose, bool active,
                      bool clientLoaded);

#endif
