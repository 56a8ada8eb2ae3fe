#include "tools/probe/doctor/live/pose_axis_tally.h"

#include <cmath>
#include <cstdio>

namespace probe {

namespace {

std::string Frames(long count) {
  return std::to_string(count) + (count == 1 ? " frame" : " frames");
}

}  // namespace

void PoseAxisTally::Add(float value) {
  if (std::isnan(value)) {
    ++notANumber_;
  } else if (std::isinf(value)) {
    ++infinite_;
  } else {
    if (finite_ == 0 || value < lowest_) lowest_ = value;
    if (finite_ == 0 || value > highest_) highest_ = value;
    ++finite_;
  }
}

std::string PoseAxisTally::Describe(const char* name) const {
  char line[128];
  if (finite_ > 0) {
    std::snprintf(line, sizeof line, "%-5s from %.2f to %.2f", name,
                  static_cast<double>(lowest_), static_cast<double>(highest_));
  } else {
    std::snprintf(line, sizeof line, "%-5s no finite value", name);
  }
  std::string described = line;
  if (notANumber_ > 0) described += "; " + Frames(notANumber_) + " not a number";
  if (infinite_ > 0) described += "; " + Frames(infinite_) + " infinite";
  return described;
}

}  // namespace probe
