#include "tools/recording/recorded_frame.h"

#include "pose/camera_controls.h"

RecordingFrame RecordedFrame(double seconds, double callSeconds, const ClientFrame& frame,
                             const HeadPose& pose) {
  RecordingFrame recorded = {};
  recorded.timeSeconds = seconds;
  recorded.callMilliseconds = callSeconds * 1000.0;
  recorded.status = frame.status;
  recorded.signature = frame.frameSignature;
  recorded.pose[RECORDING_ROLL] = frame.roll;
  recorded.pose[RECORDING_PITCH] = frame.pitch;
  recorded.pose[RECORDING_YAW] = frame.yaw;
  recorded.pose[RECORDING_X] = frame.x;
  recorded.pose[RECORDING_Y] = frame.y;
  recorded.pose[RECORDING_Z] = frame.z;
  // As ReadControl answers while the plugin is active with a loaded client.
  for (int i = 0; i < CAMERA_CONTROL_COUNT; ++i) {
    double value = 0.0;
    const bool answered = AnswerCameraControl(pose, kCameraControlNames[i], value);
    recorded.answers[i] = {answered ? 1 : 0, answered ? value : 0.0};
  }
  return recorded;
}

ClientFrame RecordedClientFrame(const RecordingFrame& row) {
  ClientFrame frame = {};
  frame.status = row.status;
  frame.frameSignature = row.signature;
  frame.roll = row.pose[RECORDING_ROLL];
  frame.pitch = row.pose[RECORDING_PITCH];
  frame.yaw = row.pose[RECORDING_YAW];
  frame.x = row.pose[RECORDING_X];
  frame.y = row.pose[RECORDING_Y];
  frame.z = row.pose[RECORDING_Z];
  return frame;
}
