#include "tools/probe/doctor/live/frame_tally.h"

namespace probe {

void FrameTally::Add(const FrameRow& row) {
  const ClientFrame& frame = row.frame;
  dropouts_.Add(row);
  if (framesRead_ == 0) {
    firstRead_ = row.seconds;
  } else if (row.outcome == FrameOutcome::kNew) {
    ++newFrames_;
  }
  ++outcomes_[static_cast<int>(row.outcome)];
  lastRead_ = row.seconds;
  ++framesRead_;
  getDataTimes_.Add(row.callSeconds);
  if (frame.status != 0) {
    ++nonzeroStatuses_[frame.status];
    return;
  }
  for (int i = 0; i < kPoseValueCount; ++i) axes_[i].Add(frame.*kPoseValues[i].field);
  ++zeroStatus_;
}

double FrameTally::NewFrameRate() const {
  const double span = SpanSeconds();
  return span > 0.0 ? static_cast<double>(newFrames_) / span : 0.0;
}

bool FrameTally::PoseChanged() const {
  for (const PoseAxisTally& axis : axes_) {
    if (axis.Changed()) return true;
  }
  return false;
}

bool FrameTally::OnlyNonFinite() const {
  for (const PoseAxisTally& axis : axes_) {
    if (axis.Finite() > 0) return false;
  }
  return zeroStatus_ > 0;
}

}  // namespace probe
