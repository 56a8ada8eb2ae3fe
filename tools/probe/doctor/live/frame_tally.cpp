#include "tools/probe/doctor/live/frame_tally.h"

namespace probe {

void FrameTally::Add(const FrameRow& row) {
  const ClientFrame& frame = row.frame;
  if (framesRead_ == 0) {
    firstRead_ = row.seconds;
  } else if (row.outcome == FrameOutcome::kNew) {
    ++newFrames_;
  }
  ++outcomes_[static_cast<int>(row.outcome)];
  lastRead_ = row.seconds;
  ++framesRead_;
  if (frame.status != 0) {
    ++nonzeroStatuses_[frame.status];
    return;
  }
  for (int i = 0; i < kPoseValueCount; ++i) {
    const float value = frame.*kPoseValues[i].field;
    if (zeroStatus_ == 0 || value < lowest_[i]) lowest_[i] = value;
    if (zeroStatus_ == 0 || value > highest_[i]) highest_[i] = value;
  }
  ++zeroStatus_;
}

double FrameTally::NewFrameRate() const {
  const double span = SpanSeconds();
  return span > 0.0 ? static_cast<double>(newFrames_) / span : 0.0;
}

bool FrameTally::PoseChanged() const {
  for (int i = 0; i < kPoseValueCount; ++i) {
    if (highest_[i] > lowest_[i]) return true;
  }
  return false;
}

}  // namespace probe
