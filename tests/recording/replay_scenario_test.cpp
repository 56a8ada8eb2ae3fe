// The simulated client's replay scenario: a recording's frames, one per NP_GetData call,
// then its last frame again; nothing of a refused recording.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dynamic_library.h"
#include "recording_files.h"
#include "sim_scenarios.h"
#include "sim_replay.h"
#include "tracker_client/client_records.h"

namespace {

class ReplayScenario : public testing::Test {
 protected:
  void SetUp() override {
    client_ = DynamicLibrary(std::string(TRACKIR_SIM_CLIENT_ROOT) + "/full/NPClient64.dll");
    getData_ = client_.Find<int (*)(ClientFrame*)>("NP_GetData");
    reset_ = client_.Find<void (*)(void)>("Sim_Reset");
    setenv(SIM_SCENARIO_VARIABLE, "replay", 1);
    setenv(SIM_RECORDING_VARIABLE, path_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv(SIM_SCENARIO_VARIABLE);
    unsetenv(SIM_RECORDING_VARIABLE);
    reset_();
    std::remove(path_.c_str());
  }

  ClientFrame Read() {
    ClientFrame frame;
    std::memset(&frame, 0xA5, sizeof frame);
    getData_(&frame);
    return frame;
  }

  const std::string path_ = ScratchPath("replayed");
  DynamicLibrary client_;
  int (*getData_)(ClientFrame*) = nullptr;
  void (*reset_)(void) = nullptr;
};

void ExpectServed(const ClientFrame& served, const RecordingFrame& recorded, int read) {
  EXPECT_EQ(served.status, recorded.status) << "read " << read;
  EXPECT_EQ(served.frameSignature, recorded.signature) << "read " << read;
  const float pose[RECORDING_POSE_VALUE_COUNT] = {served.roll, served.pitch, served.yaw,
                                                  served.x,    served.y,     served.z};
  EXPECT_EQ(0, std::memcmp(pose, recorded.pose, sizeof pose)) << "read " << read;
}

TEST_F(ReplayScenario, ServesTheFramesInOrderThenRepeatsTheLast) {
  std::vector<RecordingFrame> frames = SampleFrames(5);
  std::uint32_t nanWithPayload = 0xFFC0BEEFu;
  std::memcpy(&frames[2].pose[RECORDING_PITCH], &nanWithPayload, sizeof nanWithPayload);
  frames[3].pose[RECORDING_X] = -0.0f;
  frames[4].pose[RECORDING_Y] = -INFINITY;
  WriteFile(path_, WriteRecording(SampleHeader(false), frames));
  reset_();

  for (int read = 0; read < 5; ++read) ExpectServed(Read(), frames[read], read);
  for (int read = 5; read < 70; ++read) ExpectServed(Read(), frames.back(), read);
}

struct RefusedCase {
  const char* name;
  bool write;  // false: no file at the path
  std::string text;
};

void PrintTo(const RefusedCase& value, std::ostream* out) { *out << value.name; }

class RefusedReplay : public ReplayScenario, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedReplay, ServesNothingOfIt) {
  if (GetParam().write) WriteFile(path_, GetParam().text);
  testing::internal::CaptureStderr();
  reset_();
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("simulated tracker client: "), std::string::npos) << told;
  EXPECT_NE(told.find("serving a still frame"), std::string::npos) << told;
  for (int read = 0; read < 3; ++read) {
    const ClientFrame frame = Read();
    EXPECT_EQ(frame.status, 0) << read;
    EXPECT_EQ(frame.frameSignature, 0) << read;
    EXPECT_EQ(frame.yaw, 0.0f) << read;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedReplay,
    testing::Values(RefusedCase{"NoFile", false, ""},
                    RefusedCase{"Truncated", true,
                                WriteRecording(SampleHeader(false), SampleFrames(4)).substr(0, 700)},
                    RefusedCase{"NotARecording", true, "roll,pitch,yaw\n1,2,3\n"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(ReplayScenario, RefusalNamesTheFileAndLine) {
  WriteFile(path_, "roll,pitch,yaw\n");
  testing::internal::CaptureStderr();
  reset_();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "simulated tracker client: " + path_ +
                ": line 1: expected the format line \"# format: trackir-recording 1\", found "
                "\"roll,pitch,yaw\"; serving a still frame\n");
}

}  // namespace
