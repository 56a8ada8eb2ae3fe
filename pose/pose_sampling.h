// The frame rules: what one frame from the client does to the head pose.
#ifndef POSE_POSE_SAMPLING_H
#define POSE_POSE_SAMPLING_H

#include <cstdint>

#include "pose/head_pose.h"
#include "tracker_client/client_records.h"

// How many further updates a repeated frame keeps its pose before it is zeroed.
constexpr std::uint16_t kRepeatLimit = 60;

// What the frames so far leave for the next one: the frame signature of the latest
// frame, and how many zero-status repeats of it followed the last new frame (never
// above kRepeatLimit). Starts at {0, 0}.
struct SamplingState {
  std::uint16_t lastFrameSignature;
  std::uint16_t repeatCount;
};

enum class FrameOutcome {
  kNew,              // a zero-status frame with a new signature: its pose is taken
  kHeld,             // a repeat within the hold: the pose stays
  kZeroedByStatus,   // a nonzero status: the pose is zeroed
  kZeroedAfterHold,  // a repeat past the hold: the pose is zeroed
};

// Applies one frame to the state and the pose. It calls nothing and keeps nothing.
// Inline, as it runs on every input update.
inline FrameOutcome ApplyFrame(const ClientFrame& frame, SamplingState& state, HeadPose& pose) {
  if (frame.status != 0) {
    pose = HeadPose{};
    state.lastFrameSignature = frame.frameSignature;
    return FrameOutcome::kZeroedByStatus;
  }
  if (frame.frameSignature != state.lastFrameSignature) {
    pose = HeadPose{frame.pitch, frame.yaw, frame.roll, frame.x, frame.y, frame.z};
    state.repeatCount = 0;
    state.lastFrameSignature = frame.frameSignature;
    return FrameOutcome::kNew;
  }
  if (state.repeatCount < kRepeatLimit) {
    ++state.repeatCount;
    return FrameOutcome::kHeld;
  }
  pose = HeadPose{};
  return FrameOutcome::kZeroedAfterHold;
}

#endif
