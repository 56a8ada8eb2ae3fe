// One pose value over the frames of a sample: its range over the finite values, and how
// many were not a number or infinite, which count neither as movement nor as stillness.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_POSE_AXIS_TALLY_H
#define TOOLS_PROBE_DOCTOR_LIVE_POSE_AXIS_TALLY_H

#include <string>

namespace probe {

class PoseAxisTally {
 public:
  void Add(float value);

  long NotANumber() const { return notANumber_; }
  long Infinite() const { return infinite_; }
  long Finite() const { return finite_; }
  // Whether the finite values moved.
  bool Changed() const { return finite_ > 0 && highest_ > lowest_; }
  float Lowest() const { return lowest_; }
  float Highest() const { return highest_; }

  // "yaw   from -12.00 to 30.00", with the frames not a number or infinite after it:
  // "yaw   no finite value; 120 frames not a number".
  std::string Describe(const char* name) const;

 private:
  long finite_ = 0;
  long notANumber_ = 0;
  long infinite_ = 0;
  float lowest_ = 0.0f;
  float highest_ = 0.0f;
};

}  // namespace probe

#endif
