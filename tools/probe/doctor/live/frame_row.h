// One read of the live stage, as it happened, and where the stage hands each read: the
// tally the step judges, or anything else that wants every frame.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_FRAME_ROW_H
#define TOOLS_PROBE_DOCTOR_LIVE_FRAME_ROW_H

#include "tracker_client/client_records.h"

namespace probe {

struct FrameRow {
  double seconds;      // when the read ended, since the sample began
  double callSeconds;  // how long NP_GetData took
  ClientFrame frame;   // what the client wrote (zeroed before the call)
};

class FrameRowSink {
 public:
  virtual ~FrameRowSink() = default;
  virtual void Add(const FrameRow& row) = 0;
};

}  // namespace probe

#endif
