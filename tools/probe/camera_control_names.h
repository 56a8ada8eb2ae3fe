// The twelve camera controls a host binds to the plugin, in the order they are shown.
#ifndef TOOLS_PROBE_CAMERA_CONTROL_NAMES_H
#define TOOLS_PROBE_CAMERA_CONTROL_NAMES_H

#include <cstddef>

namespace probe {

constexpr const char* kCameraControlNames[] = {
    "Camera_YawLeft",     "Camera_YawRight",     "Camera_PitchUp",   "Camera_PitchDown",
    "Camera_RollLeft",    "Camera_RollRight",    "Camera_MoveForward", "Camera_MoveBackward",
    "Camera_MoveLeft",    "Camera_MoveRight",    "Camera_MoveUp",    "Camera_MoveDown",
};
constexpr std::size_t kCameraControlCount =
    sizeof kCameraControlNames / sizeof kCameraControlNames[0];

// The length of the "Camera_" every name starts with; views show the rest.
constexpr std::size_t kCameraControlPrefixLength = 7;

}  // namespace probe

#endif
