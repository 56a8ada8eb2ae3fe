// What the doctor makes of the frames it reads: counts by status, new frames, the pose's
// range, and the verdict on them.
#ifndef TOOLS_PROBE_FRAME_TALLY_H
#define TOOLS_PROBE_FRAME_TALLY_H

#include <cstdint>
#include <map>
#include <string>

#include "doctor.h"
#include "tracker_client/client_records.h"

namespace probe {

constexpr int kPoseValueCount = 6;

class FrameTally {
 public:
  // One frame read at the given time (seconds on any clock).
  void Add(const ClientFrame& frame, double seconds);

  long FramesRead() const { return framesRead_; }
  // The judgement of the sample; interrupted: Ctrl+C ended it early. sentence receives
  // what the verdict adds when the step does not fail.
  DoctorStep Judge(bool interrupted, std::string& sentence) const;

 private:
  double NewFrameRate() const;
  bool PoseChanged() const;

  long framesRead_ = 0;
  long zeroStatus_ = 0;
  long newFrames_ = 0;
  std::map<unsigned, long> nonzeroStatuses_;
  float lowest_[kPoseValueCount] = {};
  float highest_[kPoseValueCount] = {};
  std::uint16_t lastSignature_ = 0;
  double firstRead_ = 0.0;
  double lastRead_ = 0.0;
};

}  // namespace probe

#endif
