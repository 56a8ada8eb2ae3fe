// One read of the live stage: what the client gave and what the host would receive from
// it, and where the stage hands each read (the tally the step judges, or anything else
// that wants every frame).
#ifndef TOOLS_PROBE_DOCTOR_LIVE_FRAME_ROW_H
#define TOOLS_PROBE_DOCTOR_LIVE_FRAME_ROW_H

#include "pose/head_pose.h"
#include "pose/pose_sampling.h"
#include "tracker_client/client_records.h"

namespace probe {

struct FrameRow {
  double seconds;        // when the read ended, since the sample began
  double callSeconds;    // how long NP_GetData took
  ClientFrame frame;     // what the client wrote (zeroed before the call)
  FrameOutcome outcome;  // what the plugin's frame rules made of it
  HeadPose pose;         // the pose the plugin holds after it: what the host would receive
};

class FrameRowSink {
 public:
  virtual ~FrameRowSink() = default;
  virtual void Add(const FrameRow& row) = 0;
};

// Hands each read to two sinks, in order.
class BothFrameRowSinks final : public FrameRowSink {
 public:
  BothFrameRowSinks(FrameRowSink& first, FrameRowSink& second) : first_(first), second_(second) {}
  void Add(const FrameRow& row) override {
    first_.Add(row);
    second_.Add(row);
  }

 private:
  FrameRowSink& first_;
  FrameRowSink& second_;
};

}  // namespace probe

#endif
