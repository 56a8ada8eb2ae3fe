// Pacing for the probe's loops: a high-resolution clock and a wait that a stop request
// cuts short.
#ifndef TOOLS_PROBE_SHARED_RUN_CLOCK_H
#define TOOLS_PROBE_SHARED_RUN_CLOCK_H

#include <windows.h>

#include <atomic>

namespace probe {

// Seconds since construction, from the high-resolution counter.
class RunClock {
 public:
  RunClock();
  double Seconds() const;

 private:
  LARGE_INTEGER frequency_;
  LARGE_INTEGER start_;
};

// Sleeps until the clock reaches the deadline, in short steps so a stop request is
// seen promptly.
void WaitUntil(const RunClock& clock, double deadline, const std::atomic<bool>& stopRequested);

}  // namespace probe

#endif
