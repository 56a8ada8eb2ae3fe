// The live stage's counts over the frames it reads: by status, by what the plugin's
// frame rules made of each, each pose value over the frames with status 0, how long
// each NP_GetData call took, and when the camera would not have followed.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_FRAME_TALLY_H
#define TOOLS_PROBE_DOCTOR_LIVE_FRAME_TALLY_H

#include <map>

#include "tools/probe/doctor/live/call_times.h"
#include "tools/probe/doctor/live/dropout_tally.h"
#include "tools/probe/doctor/live/frame_row.h"
#include "tools/probe/doctor/live/pose_axis_tally.h"

namespace probe {

constexpr int kPoseValueCount = 6;
constexpr int kFrameOutcomeCount = static_cast<int>(FrameOutcome::kZeroedAfterHold) + 1;

struct PoseValue {
  const char* name;
  float ClientFrame::*field;
};

// In the order the doctor shows them.
inline constexpr PoseValue kPoseValues[kPoseValueCount] = {
    {"pitch", &ClientFrame::pitch}, {"yaw", &ClientFrame::yaw}, {"roll", &ClientFrame::roll},
    {"x", &ClientFrame::x},         {"y", &ClientFrame::y},     {"z", &ClientFrame::z},
};

class FrameTally final : public FrameRowSink {
 public:
  void Add(const FrameRow& row) override;

  long FramesRead() const { return framesRead_; }
  long ZeroStatusFrames() const { return zeroStatus_; }
  // Each nonzero status with its count, in the order of the statuses' values.
  const std::map<unsigned, long>& NonzeroStatuses() const { return nonzeroStatuses_; }
  // The frames the rules took as new, after the first read: the first opens the sample,
  // and is new to a freshly loaded plugin whatever the client sends.
  long NewFrames() const { return newFrames_; }
  // Every read, the first included, by what the rules made of it.
  long Outcomes(FrameOutcome outcome) const { return outcomes_[static_cast<int>(outcome)]; }
  // From the first read to the last.
  double SpanSeconds() const { return lastRead_ - firstRead_; }
  double NewFrameRate() const;
  // Over the frames with status 0, by kPoseValues' order.
  const PoseAxisTally& Axis(int value) const { return axes_[value]; }
  // A finite value moved.
  bool PoseChanged() const;
  // Frames with status 0 came, and not one of their pose values was finite.
  bool OnlyNonFinite() const;
  const CallTimes& GetDataTimes() const { return getDataTimes_; }
  // When the camera would not have followed the user.
  DropoutSummary Dropouts() const { return dropouts_.Summary(); }

 private:
  long framesRead_ = 0;
  long zeroStatus_ = 0;
  long newFrames_ = 0;
  std::map<unsigned, long> nonzeroStatuses_;
  PoseAxisTally axes_[kPoseValueCount];
  CallTimes getDataTimes_;
  DropoutTally dropouts_;
  long outcomes_[kFrameOutcomeCount] = {};
  double firstRead_ = 0.0;
  double lastRead_ = 0.0;
};

}  // namespace probe

#endif
