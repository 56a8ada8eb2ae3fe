#include "tools/probe/doctor/live/call_times.h"

#include <algorithm>

namespace probe {

double CallTimes::Median() const {
  if (seconds_.empty()) return 0.0;
  std::vector<double> sorted = seconds_;
  const std::size_t middle = sorted.size() / 2;
  std::nth_element(sorted.begin(), sorted.begin() + middle, sorted.end());
  const double upper = sorted[middle];
  if (sorted.size() % 2 != 0) return upper;
  const double lower = *std::max_element(sorted.begin(), sorted.begin() + middle);
  return (lower + upper) / 2.0;
}

double CallTimes::Slowest() const {
  return seconds_.empty() ? 0.0 : *std::max_element(seconds_.begin(), seconds_.end());
}

}  // namespace probe
