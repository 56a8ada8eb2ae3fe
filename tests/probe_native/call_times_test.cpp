#include <gtest/gtest.h>

#include "tools/probe/doctor/live/call_times.h"

namespace {

TEST(CallTimesTest, MedianAndSlowest) {
  probe::CallTimes times;
  EXPECT_EQ(times.Median(), 0.0);
  for (const double seconds : {0.5, 0.001, 0.2}) times.Add(seconds);
  EXPECT_EQ(times.Median(), 0.2);
  EXPECT_EQ(times.Slowest(), 0.5);
  times.Add(0.004);
  EXPECT_DOUBLE_EQ(times.Median(), 0.102);
}

}  // namespace
