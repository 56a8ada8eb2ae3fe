#include "pose/pose_sampling.h"

namespace {

// Shared by every plugin object in the process, zero at load and never reset: the
// frame signature of the latest sample, and how many zero-status repeats of it followed
// the last new frame (never above kRepeatLimit).
std::uint16_t lastFrameSignature = 0;
std::uint16_t repeatCount = 0;

}  // namespace

void SamplePose(const ClientEntryPoints& entryPoints, HeadPose& pose) {
  if (entryPoints.NP_GetData == nullptr) return;

  // Zeroed, so a client that returns without writing never puts stack bytes into the pose.
  ClientFrame frame = {};
  entryPoints.NP_GetData(&frame);

  if (frame.status != 0) {
    pose = HeadPose{};
    lastFrameSignature = frame.frameSignature;
    return;
  }
  if (frame.frameSignature != lastFrameSignature) {
    pose = HeadPose{frame.pitch, frame.yaw, frame.roll, frame.x, frame.y, frame.z};
    repeatCount = 0;
    lastFrameSignature = frame.frameSignature;
    return;
  }
  if (repeatCount < kRepeatLimit) {
    ++repeatCount;
    return;
  }
  pose = HeadPose{};
}
