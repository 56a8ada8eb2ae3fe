// NaN and infinite pose values are counted apart and count neither as movement nor as
// stillness.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tools/probe/doctor/live/pose_axis_tally.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct AxisCase {
  const char* name;
  std::vector<float> values;
  bool changed;
  std::string described;
};

class PoseAxisTallyTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(PoseAxisTallyTest, CountsAndRange) {
  probe::PoseAxisTally tally;
  for (const float value : GetParam().values) tally.Add(value);
  EXPECT_EQ(tally.Changed(), GetParam().changed);
  EXPECT_EQ(tally.Describe("yaw"), GetParam().described);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoseAxisTallyTest,
    ::testing::Values(
        AxisCase{"finite", {2.0f, -1.5f, 3.0f}, true, "yaw   from -1.50 to 3.00"},
        AxisCase{"still", {4.0f, 4.0f}, false, "yaw   from 4.00 to 4.00"},
        // A NaN first must not become the range's start.
        AxisCase{"nan_first", {kNaN, 1.0f, 2.0f}, true,
                 "yaw   from 1.00 to 2.00; 1 frame not a number"},
        AxisCase{"only_nan", {kNaN, kNaN}, false, "yaw   no finite value; 2 frames not a number"},
        AxisCase{"infinities_are_no_movement", {kInfinity, -kInfinity, 5.0f}, false,
                 "yaw   from 5.00 to 5.00; 2 frames infinite"},
        AxisCase{"both", {kNaN, kInfinity}, false,
                 "yaw   no finite value; 1 frame not a number; 1 frame infinite"}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

}  // namespace
