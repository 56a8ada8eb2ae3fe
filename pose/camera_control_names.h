/* The twelve camera controls the plugin answers, in answering order. Hosts and tools
 * that ask for every control use this list; plain C too, for the tools written in C. */
#ifndef POSE_CAMERA_CONTROL_NAMES_H
#define POSE_CAMERA_CONTROL_NAMES_H

/* X(name) for each control, in answering order. */
#define CAMERA_CONTROL_NAME_LIST(X)                                                     \
  X("Camera_YawLeft") X("Camera_YawRight") X("Camera_PitchUp") X("Camera_PitchDown")    \
  X("Camera_RollLeft") X("Camera_RollRight") X("Camera_MoveForward")                    \
  X("Camera_MoveBackward") X("Camera_MoveLeft") X("Camera_MoveRight") X("Camera_MoveUp") \
  X("Camera_MoveDown")

#define CAMERA_CONTROL_COUNT 12

#ifdef __cplusplus
constexpr int kCameraControlCount = CAMERA_CONTROL_COUNT;

#define CAMERA_CONTROL_NAME_ENTRY(name) name,
constexpr const char* kCameraControlNames[kCameraControlCount] = {
    CAMERA_CONTROL_NAME_LIST(CAMERA_CONTROL_NAME_ENTRY)};
#undef CAMERA_CONTROL_NAME_ENTRY
#endif

#endif
