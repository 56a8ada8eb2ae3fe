// The twelve camera-control names a host asks for, in answering order.
#ifndef BENCHMARKS_CONTROL_NAMES_H
#define BENCHMARKS_CONTROL_NAMES_H

constexpr int kControlCount = 12;

constexpr const char* kControlNames[kControlCount] = {
    "Camera_YawLeft",  "Camera_YawRight",  "Camera_PitchUp",     "Camera_PitchDown",
    "Camera_RollLeft", "Camera_RollRight", "Camera_MoveForward", "Camera_MoveBackward",
    "Camera_MoveLeft", "Camera_MoveRight", "Camera_MoveUp",      "Camera_MoveDown",
};

#endif
