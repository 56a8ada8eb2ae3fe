#include "tools/probe/shared/run_clock.h"

namespace probe {

RunClock::RunClock() {
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
}

double RunClock::Seconds() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart - start_.QuadPart) /
         static_cast<double>(frequency_.QuadPart);
}

void WaitUntil(const RunClock& clock, double deadline, const std::atomic<bool>& stopRequested) {
  for (;;) {
    const double remaining = deadline - clock.Seconds();
    if (remaining <= 0.0 || stopRequested.load()) return;
    const double milliseconds = remaining * 1000.0;
    Sleep(milliseconds > 50.0 ? 50 : static_cast<DWORD>(milliseconds));
  }
}

}  // namespace probe
