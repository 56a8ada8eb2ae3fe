// The twelve camera controls the plugin answers, in answering order. Hosts and tools
// that ask for every control use this list.
#ifndef POSE_CAMERA_CONTROL_NAMES_H
#define POSE_CAMERA_CONTROL_NAMES_H

constexpr int kCameraControlCount = 12;

constexpr const char* kCameraControlNames[kCameraControlCount] = {
    "Camera_YawLeft",  "Camera_YawRight",  "Camera_PitchUp",     "Camera_PitchDown",
    "Camera_RollLeft", "Camera_RollRight", "Camera_MoveForward", "Camera_MoveBackward",
    "Camera_MoveLeft", "Camera_MoveRight", "Camera_MoveUp",      "Camera_MoveDown",
};

#endif
