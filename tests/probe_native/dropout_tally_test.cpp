// The moments a sample's camera would not have followed the user: found from what the
// plugin's frame rules made of each read, with their times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/probe/doctor/live/dropout_tally.h"

namespace {

using probe::DropoutKind;

constexpr double kRead = 1.0 / 60.0;

// One character a read, 60 a second: N new, L zeroed by a nonzero status (status 3),
// H held, Z zeroed after the hold.
probe::DropoutSummary Summarised(const std::string& reads) {
  probe::DropoutTally tally;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    probe::FrameRow row = {};
    row.seconds = static_cast<double>(i) * kRead;
    switch (reads[i]) {
      case 'N': row.outcome = FrameOutcome::kNew; break;
      case 'L': row.outcome = FrameOutcome::kZeroedByStatus; row.frame.status = 3; break;
      case 'H': row.outcome = FrameOutcome::kHeld; break;
      default: row.outcome = FrameOutcome::kZeroedAfterHold; break;
    }
    tally.Add(row);
  }
  return tally.Summary();
}

struct Expected {
  DropoutKind kind;
  int fromRead;  // the read it is timed from
  int toRead;
  bool toEnd;
  long frames;
  long zeroedAfterHold;
};

struct DropoutCase {
  const char* name;
  std::string reads;
  std::vector<Expected> dropouts;
};

std::string Repeated(char read, int count) { return std::string(static_cast<std::size_t>(count), read); }

class DropoutTallyTest : public ::testing::TestWithParam<DropoutCase> {};

TEST_P(DropoutTallyTest, FindsWhenTheCameraWouldNotFollow) {
  const probe::DropoutSummary summary = Summarised(GetParam().reads);
  const std::vector<Expected>& expected = GetParam().dropouts;
  ASSERT_EQ(summary.count, static_cast<long>(expected.size()));
  ASSERT_EQ(summary.first.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const probe::Dropout& found = summary.first[i];
    EXPECT_EQ(found.kind, expected[i].kind) << i;
    EXPECT_DOUBLE_EQ(found.from, expected[i].fromRead * kRead) << i;
    EXPECT_DOUBLE_EQ(found.to, expected[i].toRead * kRead) << i;
    EXPECT_EQ(found.toEnd, expected[i].toEnd) << i;
    EXPECT_EQ(found.frames, expected[i].frames) << i;
    EXPECT_EQ(found.zeroedAfterHold, expected[i].zeroedAfterHold) << i;
    if (found.kind == DropoutKind::kLost) {
      EXPECT_EQ(found.status, 3u) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DropoutTallyTest,
    ::testing::Values(
        DropoutCase{"healthy", Repeated('N', 120), {}},
        // A tracker slower than the reads repeats a frame now and then: no stall a user sees.
        DropoutCase{"brief_repeats", "NNHNNHHNN" + Repeated('H', 13) + "N", {}},
        // One lost frame already drops the camera to rest for a moment.
        DropoutCase{"one_lost_frame", "NNLNN", {{DropoutKind::kLost, 2, 3, false, 1, 0}}},
        // Timed from the last new frame to the next one.
        DropoutCase{"stall_longer_than_the_span",
                    "NN" + Repeated('H', 20) + "N",
                    {{DropoutKind::kStalled, 1, 22, false, 20, 0}}},
        DropoutCase{"stall_through_the_hold",
                    "N" + Repeated('H', 60) + Repeated('Z', 30) + "NN",
                    {{DropoutKind::kStalled, 0, 91, false, 90, 30}}},
        // Open at the end: counted up to the last read.
        DropoutCase{"lost_until_the_end", "NNN" + Repeated('L', 10),
                    {{DropoutKind::kLost, 3, 12, true, 10, 0}}},
        DropoutCase{"stalled_from_the_first_read", Repeated('H', 30) + "N",
                    {{DropoutKind::kStalled, 0, 30, false, 30, 0}}},
        // Kept by their start, whichever ended first.
        DropoutCase{"both_kinds",
                    "NN" + Repeated('L', 5) + "N" + Repeated('H', 20) + "N" + Repeated('L', 2),
                    {{DropoutKind::kLost, 2, 7, false, 5, 0},
                     {DropoutKind::kStalled, 7, 28, false, 20, 0},
                     {DropoutKind::kLost, 29, 30, true, 2, 0}}}),
    [](const ::testing::TestParamInfo<DropoutCase>& info) { return info.param.name; });

TEST(DropoutTallyTest, CountsEveryDropoutButKeepsTheFirst) {
  std::string reads;
  for (int i = 0; i < 40; ++i) reads += "NLL";
  reads += "N" + Repeated('H', 60) + "ZZ" + "N";
  const probe::DropoutSummary summary = Summarised(reads);
  EXPECT_EQ(summary.count, 41);
  EXPECT_EQ(summary.first.size(), probe::DropoutTally::kKeptDropouts);
  const probe::DropoutKindSummary& lost = summary.Of(DropoutKind::kLost);
  EXPECT_EQ(lost.count, 40);
  EXPECT_NEAR(lost.seconds, 40 * 2 * kRead, 1e-9);
  const probe::DropoutKindSummary& stalled = summary.Of(DropoutKind::kStalled);
  EXPECT_EQ(stalled.count, 1);
  EXPECT_EQ(stalled.zeroedAfterHold, 2);
  EXPECT_NEAR(stalled.longest.Seconds(), 63 * kRead, 1e-9);
}

}  // namespace
