// How long each call of one kind took over a sample: the median and the slowest.
#ifndef TOOLS_PROBE_DOCTOR_LIVE_CALL_TIMES_H
#define TOOLS_PROBE_DOCTOR_LIVE_CALL_TIMES_H

#include <vector>

namespace probe {

class CallTimes {
 public:
  void Add(double seconds) { seconds_.push_back(seconds); }
  bool Empty() const { return seconds_.empty(); }
  // The middle time (the mean of the two middle ones for an even count); 0 when empty.
  double Median() const;
  double Slowest() const;

 private:
  std::vector<double> seconds_;
};

}  // namespace probe

#endif
