// The probe drives the release plugin against the simulated client's scenarios; its
// plain-text view must show the controls following the pose, and the hold and zeroing
// of stale frames at the right updates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "child_process.h"
#include "client_registry_value.h"
#include "probe_test_paths.h"
#include "probe_text_output.h"

namespace {

// Every control answered from a zero pose: rotations 0, the non-positive translation
// sides -0, the positive sides no answer.
constexpr char kAtRest[] =
    "inputs=yes YawLeft=0.000000 YawRight=0.000000 PitchUp=0.000000 PitchDown=0.000000 "
    "RollLeft=0.000000 RollRight=0.000000 MoveForward=-0.000000 MoveBackward=none "
    "MoveLeft=none MoveRight=-0.000000 MoveUp=none MoveDown=-0.000000";

// Printed with six decimals.
constexpr double kPrinted = 1e-6;

// The last line of a run in which the plugin never provided inputs.
constexpr char kNoInputsAdvice[] =
    "# the plugin provided no inputs in the whole run: it found no tracker client it could "
    "use. Run \"trackir-probe doctor\"";

class ProbeRunTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClientFolderValue(SimClientFolder("full")); }
  void TearDown() override { RemoveClientKey(); }

  // Runs the given number of updates, as fast as the probe allows, and checks that
  // each was shown once, in order. clientResult: what every entry point returns ("": 0).
  std::vector<UpdateLine> RunScenario(const std::string& scenario, long updates,
                                      const std::string& clientResult = "") {
    const ProcessResult result = RunProcess(
        ProbeProgram(),
        {"--plugin", ReleasePlugin(), "--text", "--updates", std::to_string(updates), "--rate",
         "1000"},
        {{"SIM_CLIENT_SCENARIO", scenario}, {"SIM_CLIENT_RESULT", clientResult}});
    EXPECT_TRUE(result.started);
    EXPECT_NE(result.output.find("# ended after " + std::to_string(updates) +
                                 " updates, at the update limit"),
              std::string::npos)
        << result.output;
    std::vector<UpdateLine> lines = ParseUpdateLines(result.output);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(updates));
    bool anyInputs = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].update, static_cast<long>(i + 1));
      anyInputs = anyInputs || lines[i].inputs == "yes";
    }
    // The doctor is pointed to, and the run fails, exactly when no update had inputs.
    EXPECT_EQ(result.output.find(kNoInputsAdvice) != std::string::npos, !anyInputs)
        << result.output;
    EXPECT_EQ(result.exitStatus, anyInputs ? 0u : 1u) << result.errors;
    return lines;
  }
};

const UpdateLine& At(const std::vector<UpdateLine>& lines, long update) {
  return lines.at(static_cast<std::size_t>(update - 1));
}

TEST_F(ProbeRunTest, SweepBringsEachControlAloneToFullRange) {
  const std::vector<UpdateLine> lines = RunScenario("sweep", 360);
  ASSERT_EQ(lines.size(), 360u);
  // Each axis peaks a quarter and three quarters into its second, positive side first.
  const struct {
    long update;
    const char* control;
  } peaks[] = {
      {16, "YawLeft"},      {46, "YawRight"},     {76, "PitchDown"},  {106, "PitchUp"},
      {136, "RollRight"},   {166, "RollLeft"},    {196, "MoveLeft"},  {226, "MoveRight"},
      {256, "MoveUp"},      {286, "MoveDown"},    {316, "MoveBackward"}, {346, "MoveForward"},
  };
  for (const auto& peak : peaks) {
    SCOPED_TRACE(std::string("update ") + std::to_string(peak.update) + " " + peak.control);
    const UpdateLine& line = At(lines, peak.update);
    EXPECT_EQ(line.inputs, "yes");
    EXPECT_EQ(line.controls.at(peak.control), "1.000000");
    for (const auto& control : line.controls) {
      if (control.first == peak.control) continue;
      const double value = ControlValue(line, control.first);
      EXPECT_TRUE(std::isnan(value) || value == 0.0) << control.first << "=" << control.second;
    }
  }
}

TEST_F(ProbeRunTest, SweepControlsFollowThePoseBetweenPeaks) {
  const std::vector<UpdateLine> lines = RunScenario("sweep", 60);
  ASSERT_EQ(lines.size(), 60u);
  // Yaw rises in fifteen even steps to the left, returns, and does the same to the right.
  for (long update = 1; update <= 60; ++update) {
    SCOPED_TRACE("update " + std::to_string(update));
    const long step = update - 1;
    const double wave =
        step <= 15 ? step / 15.0 : (step <= 45 ? (30 - step) / 15.0 : (step - 60) / 15.0);
    const UpdateLine& line = At(lines, update);
    EXPECT_NEAR(ControlValue(line, "YawLeft"), wave > 0 ? wave : 0.0, kPrinted);
    EXPECT_NEAR(ControlValue(line, "YawRight"), wave < 0 ? -wave : 0.0, kPrinted);
    EXPECT_EQ(line.controls.at("PitchUp"), "0.000000");
    EXPECT_EQ(line.controls.at("MoveLeft"), "none");
  }
}

TEST_F(ProbeRunTest, LostTrackingZeroesEveryControlUntilFramesReturn) {
  const std::vector<UpdateLine> lines = RunScenario("lost", 130);
  ASSERT_EQ(lines.size(), 130u);
  EXPECT_NEAR(ControlValue(At(lines, 40), "YawRight"), 0.6, kPrinted);
  for (long update = 41; update <= 70; ++update) {
    EXPECT_EQ(At(lines, update).payload, kAtRest) << "update " << update;
  }
  // Tracking is back with the next frame: the pitch axis, ten steps in.
  EXPECT_NEAR(ControlValue(At(lines, 71), "PitchDown"), 10.0 / 15.0, kPrinted);
}

TEST_F(ProbeRunTest, FrozenFramesHoldSixtyUpdatesThenZero) {
  const std::vector<UpdateLine> lines = RunScenario("frozen", 140);
  ASSERT_EQ(lines.size(), 140u);
  const UpdateLine& lastNewFrame = At(lines, 40);
  EXPECT_NEAR(ControlValue(lastNewFrame, "YawRight"), 0.6, kPrinted);
  for (long update = 41; update <= 100; ++update) {
    EXPECT_EQ(At(lines, update).payload, lastNewFrame.payload) << "update " << update;
  }
  for (long update = 101; update <= 130; ++update) {
    EXPECT_EQ(At(lines, update).payload, kAtRest) << "update " << update;
  }
  // New frames again: the roll axis, ten steps in.
  EXPECT_NEAR(ControlValue(At(lines, 131), "RollRight"), 10.0 / 15.0, kPrinted);
}

// A client whose every entry point returns an error code shows the same controls at every
// update: new frames, lost tracking, the hold and the zeroing alike.
TEST_F(ProbeRunTest, ScenariosShowTheSameWhateverTheClientReturns) {
  for (const char* scenario : {"lost", "frozen"}) {
    SCOPED_TRACE(scenario);
    const std::vector<UpdateLine> expected = RunScenario(scenario, 140);
    const std::vector<UpdateLine> lines = RunScenario(scenario, 140, "-1");
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].payload, expected[i].payload) << "update " << i + 1;
    }
  }
}

TEST_F(ProbeRunTest, WithoutAClientThePluginProvidesNoInputs) {
  RemoveClientKey();
  // RunScenario also checks that the run ends by pointing to the doctor.
  const std::vector<UpdateLine> lines = RunScenario("sweep", 20);
  ASSERT_EQ(lines.size(), 20u);
  for (const UpdateLine& line : lines) {
    EXPECT_EQ(line.inputs, "no");
    for (const auto& control : line.controls) EXPECT_EQ(control.second, "none") << control.first;
  }
}

TEST_F(ProbeRunTest, EveryNthUpdateAndTimeLimit) {
  const ProcessResult result = RunProcess(
      ProbeProgram(),
      {"--plugin", ReleasePlugin(), "--text", "--every", "10", "--seconds", "0.5"}, {});
  EXPECT_EQ(result.exitStatus, 0u) << result.errors;
  EXPECT_NE(result.output.find("at the time limit"), std::string::npos) << result.output;
  const std::vector<UpdateLine> lines = ParseUpdateLines(result.output);
  // At 60 updates per second, half a second holds at most 30 updates.
  ASSERT_LE(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].update, static_cast<long>(10 * (i + 1)));
  }
}

// At a rate whose second update lies beyond any time, the run still ends at its time
// limit (it waited for that update before, and never ended).
TEST_F(ProbeRunTest, TimeLimitHoldsAtAnyRate) {
  const ProcessResult result =
      RunProcess(ProbeProgram(),
                 {"--plugin", ReleasePlugin(), "--text", "--rate", "1e-300", "--seconds", "0.5"}, {});
  EXPECT_EQ(result.exitStatus, 0u) << result.errors;
  EXPECT_NE(result.output.find("# ended after 1 updates, at the time limit"), std::string::npos)
      << result.output;
  EXPECT_EQ(ParseUpdateLines(result.output).size(), 1u);
}

}  // namespace
