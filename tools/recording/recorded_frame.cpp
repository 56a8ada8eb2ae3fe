#include "tools/recording/recorded_frame.h"

#include "pose/camera_controls.h"

RecordingFrame RecordedFrame(double seconds, double callSeconds, const ClientFrame& frame,
                             const HeadPose& pose) {
  RecordingFrame recorded = {};
  recorded.timeSeconds = seconds;
  recorded.callMilliseconds = callSeconds * 1000.0;
  RecordingTakeClientFrame(&frame, &recorded);
  // As ReadControl answers while the plugin is active with a loaded client.
  for (int i = 0; i < CAMERA_CONTROL_COUNT; ++i) {
    double value = 0.0;
    const bool answered = AnswerCameraControl(pose, kCameraControlNames[i], value);
    recorded.answers[i] = {answered ? 1 : 0, answered ? value : 0.0};
  }
  return recorded;
}

ClientFrame RecordedClientFrame(const RecordingFrame& row) {
  ClientFrame frame;
  RecordingClientFrame(&row, &frame);
  return frame;
}
