// The live frames step's verdict on a sample, from frames made here: how slow a client
// may be, how statuses are listed, what counts as a pose of no numbers, and how few
// frames an interrupted sample may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/probe/doctor/live/live_frames_step.h"

namespace {

using probe::FrameRow;
using probe::FrameTally;
using probe::StepOutcome;

// Frames as the live stage reads them, one every sixtieth of a second, each put through
// the plugin's frame rules from a freshly loaded plugin's state.
class Sample {
 public:
  // A frame whose six pose values are all value.
  Sample& Frame(std::uint16_t status, std::uint16_t signature, float value,
                double callSeconds = 0.001) {
    FrameRow row = {};
    row.seconds = static_cast<double>(tally_.FramesRead()) / 60.0;
    row.callSeconds = callSeconds;
    row.frame.status = status;
    row.frame.frameSignature = signature;
    for (const probe::PoseValue& field : probe::kPoseValues) row.frame.*field.field = value;
    row.outcome = ApplyFrame(row.frame, state_, pose_);
    row.pose = pose_;
    tally_.Add(row);
    return *this;
  }
  // count new frames with status 0 whose pose moves, the one at slowCall (if any) slow.
  Sample& Moving(int count, int slowCall = -1) {
    for (int i = 0; i < count; ++i) {
      Frame(0, static_cast<std::uint16_t>(next_++), static_cast<float>(i), i == slowCall ? 0.1 : 0.001);
    }
    return *this;
  }
  // Two frames of each status from 1 to last.
  Sample& Statuses(unsigned last) {
    for (unsigned status = 1; status <= last; ++status) {
      for (int i = 0; i < 2; ++i) Frame(static_cast<std::uint16_t>(status), static_cast<std::uint16_t>(next_++), 1.0f);
    }
    return *this;
  }
  const FrameTally& Tally() const { return tally_; }

 private:
  FrameTally tally_;
  SamplingState state_ = {0, 0};
  HeadPose pose_ = {};
  int next_ = 1;
};

struct JudgementCase {
  const char* name;
  std::function<Sample()> sample;
  bool interrupted;
  StepOutcome outcome;
  std::string words;   // in the finding
  std::string absent;  // in neither the finding nor a detail line
};

void PrintTo(const JudgementCase& c, std::ostream* out) { *out << c.name; }

class LiveFramesJudgement : public ::testing::TestWithParam<JudgementCase> {};

TEST_P(LiveFramesJudgement, SaysWhatTheHostWouldMeet) {
  const JudgementCase& c = GetParam();
  const probe::DoctorStep step = probe::JudgeLiveFrames(c.sample().Tally(), c.interrupted).step;
  std::string all = step.finding;
  for (const std::string& line : step.details) all += "\n" + line;
  EXPECT_EQ(step.outcome, c.outcome) << all;
  EXPECT_NE(step.finding.find(c.words), std::string::npos) << all;
  if (!c.absent.empty()) {
    EXPECT_EQ(all.find(c.absent), std::string::npos) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, LiveFramesJudgement,
    ::testing::Values(
        // The host meets the typical call: one slow call among fast ones is told, not failed.
        JudgementCase{"OneSlowCallAmongFastOnes", [] { return Sample().Moving(30, 7); }, false,
                      StepOutcome::kPassed, "new frames arrive at", ""},
        JudgementCase{"ExactlyFiveStatusesAllListed", [] { return Sample().Statuses(5); }, false,
                      StepOutcome::kFailed, "status 5 in 2 frames)", "other status"},
        JudgementCase{"SixStatusesFiveListed", [] { return Sample().Statuses(6); }, false,
                      StepOutcome::kFailed, "status 5 in 2 frames, and 1 other status)",
                      "status 6"},
        // Finite values came only with a nonzero status, which the plugin never takes.
        JudgementCase{"NoNumbersInTheFramesWithStatusZero",
                      [] {
                        Sample sample;
                        for (std::uint16_t i = 1; i <= 20; i += 2) {
                          sample.Frame(1, i, 5.0f * i).Frame(0, i + 1, std::nanf(""));
                        }
                        return sample;
                      },
                      false, StepOutcome::kFailed, "no pose value of the 10 frames with status 0",
                      ""},
        JudgementCase{"InterruptedAfterOneFrame", [] { return Sample().Moving(1); }, true,
                      StepOutcome::kFailed, "ended by Ctrl+C before two frames were read", ""},
        JudgementCase{"InterruptedAfterTwoFrames", [] { return Sample().Moving(2); }, true,
                      StepOutcome::kPassed, "new frames arrive at", ""}),
    [](const ::testing::TestParamInfo<JudgementCase>& info) { return std::string(info.param.name); });

}  // namespace
