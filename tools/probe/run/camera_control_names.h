// The camera controls the probe asks for: every control the plugin answers, in order.
#ifndef TOOLS_PROBE_RUN_CAMERA_CONTROL_NAMES_H
#define TOOLS_PROBE_RUN_CAMERA_CONTROL_NAMES_H

#include <cstddef>

#include "pose/camera_control_names.h"

namespace probe {

// The length of the "Camera_" every name starts with; views show the rest.
constexpr std::size_t kCameraControlPrefixLength = 7;

}  // namespace probe

#endif
