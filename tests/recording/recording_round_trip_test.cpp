// What the writer puts down, the reader gives back bit for bit: every kind of float and
// double, the header's fields, the answered and unanswered controls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "recording_files.h"
#include "tools/recording/recording_values.h"
#include "tools/value_bits/value_bits.h"

namespace {

struct ValueCase {
  const char* name;
  std::uint32_t floatBits;   // a pose value
  std::uint64_t doubleBits;  // a magnitude
  const char* floatText;     // what the file holds for the pose value
};

void PrintTo(const ValueCase& value, std::ostream* out) { *out << value.name; }

class ValueRoundTrip : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueRoundTrip, EveryColumnReadsBackTheSameBits) {
  const ValueCase& value = GetParam();
  const RecordingHeader header = SampleHeader(false);
  std::vector<RecordingFrame> frames = SampleFrames(2);
  for (float& pose : frames[1].pose) pose = FloatFromBits(value.floatBits);
  for (RecordingAnswer& answer : frames[1].answers) answer = {1, DoubleFromBits(value.doubleBits)};

  const std::string text = WriteRecording(header, frames);
  ReadOutcome outcome;
  ReadRecording(text, "values.csv", outcome);
  ASSERT_EQ(outcome.error, "");
  ASSERT_EQ(outcome.recording.frameCount, 2u);
  const RecordingFrame& read = outcome.recording.frames[1];
  for (int v = 0; v < RECORDING_POSE_VALUE_COUNT; ++v) {
    EXPECT_EQ(FloatBits(read.pose[v]), value.floatBits) << kRecordingPoseValueNames[v];
  }
  for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) {
    EXPECT_EQ(read.answers[c].answered, 1);
    EXPECT_EQ(DoubleBits(read.answers[c].value), value.doubleBits) << kCameraControlNames[c];
  }
  char written[RECORDING_VALUE_CAPACITY];
  EXPECT_STREQ(RecordingFormatFloat(FloatFromBits(value.floatBits), written), value.floatText);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueRoundTrip,
    testing::Values(
        ValueCase{"PositiveZero", 0x00000000u, 0x0000000000000000ull, "0"},
        ValueCase{"NegativeZero", 0x80000000u, 0x8000000000000000ull, "-0"},
        ValueCase{"WholeNumber", 0x447A0000u /* 1000 */, 0x3FB4D5B5C0000000ull, "1000"},
        ValueCase{"NoShortDecimal", 0x3DCCCCCDu /* 0.1f */, 0x3FB999999999999Aull, "0.1"},
        // The most digits a float or a double needs: 9 and 17.
        ValueCase{"NineDigits", 0x4120000Bu /* 10.0000105f */,
                  0x3FD3333333333334ull /* 0.1 + 0.2 */, "10.0000105"},
        ValueCase{"SmallestSubnormal", 0x00000001u, 0x0000000000000001ull, "1e-45"},
        ValueCase{"LargestSubnormal", 0x007FFFFFu, 0x000FFFFFFFFFFFFFull, "1.1754942e-38"},
        ValueCase{"Largest", 0x7F7FFFFFu, 0x7FEFFFFFFFFFFFFFull, "3.4028235e+38"},
        ValueCase{"LowestNegative", 0xFF7FFFFFu, 0xFFEFFFFFFFFFFFFFull, "-3.4028235e+38"},
        ValueCase{"Infinity", 0x7F800000u, 0x7FF0000000000000ull, "inf"},
        ValueCase{"NegativeInfinity", 0xFF800000u, 0xFFF0000000000000ull, "-inf"},
        ValueCase{"QuietNaN", 0x7FC00000u, 0x7FF8000000000000ull, "nan:0x7FC00000"},
        ValueCase{"NegativeNaNWithPayload", 0xFFC0BEEFu, 0xFFF800000000BEEFull,
                  "nan:0xFFC0BEEF"},
        ValueCase{"SignallingNaN", 0x7F800001u, 0x7FF0000000000001ull, "nan:0x7F800001"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

class HeaderRoundTrip : public testing::TestWithParam<bool> {};

TEST_P(HeaderRoundTrip, HeaderAndFramesComeBackWhole) {
  const bool folderRecorded = GetParam();
  {
    const RecordingHeader header = SampleHeader(folderRecorded);
    const std::vector<RecordingFrame> frames = SampleFrames(50);
    ReadOutcome outcome;
    ReadRecording(WriteRecording(header, frames), "whole.csv", outcome);
    ASSERT_EQ(outcome.error, "");
    const RecordingHeader& read = outcome.recording.header;
    EXPECT_STREQ(read.probeVersion, header.probeVersion);
    EXPECT_EQ(read.profileId, header.profileId);
    EXPECT_EQ(read.versionAnswered, 1);
    EXPECT_EQ(read.version, header.version);
    EXPECT_STREQ(read.startUtc, header.startUtc);
    EXPECT_EQ(read.folderRecorded, header.folderRecorded);
    EXPECT_STREQ(read.folder, folderRecorded ? header.folder : RECORDING_FOLDER_LEFT_OUT);
    ASSERT_EQ(outcome.recording.frameCount, frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const RecordingFrame& expected = frames[i];
      const RecordingFrame& got = outcome.recording.frames[i];
      EXPECT_NEAR(got.timeSeconds, expected.timeSeconds, 5e-7) << i;
      EXPECT_NEAR(got.callMilliseconds, expected.callMilliseconds, 5e-4) << i;
      EXPECT_EQ(got.status, expected.status) << i;
      EXPECT_EQ(got.signature, expected.signature) << i;
      EXPECT_EQ(0, std::memcmp(got.pose, expected.pose, sizeof got.pose)) << i;
      for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) {
        EXPECT_EQ(got.answers[c].answered, expected.answers[c].answered) << i;
        EXPECT_EQ(DoubleBits(got.answers[c].value), DoubleBits(expected.answers[c].value)) << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Folder, HeaderRoundTrip, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Recorded" : "LeftOut");
                         });

// What a spreadsheet shows: the header lines, the column row, numbers as numbers and
// "none" where ReadControl answered false.
TEST(RecordingRoundTrip, FileReadsAsTheSpreadsheetShowsIt) {
  RecordingHeader header = SampleHeader(false);
  header.versionAnswered = 0;
  RecordingFrame frame = {};
  frame.timeSeconds = 1.5;
  frame.callMilliseconds = 0.25;
  frame.signature = 7;
  frame.pose[RECORDING_YAW] = 1000.0f;
  frame.pose[RECORDING_Z] = -0.0f;
  for (int c = 0; c < CAMERA_CONTROL_COUNT; ++c) frame.answers[c] = {1, 0.0};
  frame.answers[0].value = static_cast<double>(1000.0f * (1.0f / 12287.0f));
  frame.answers[7] = {0, 0.0};
  frame.answers[6].value = -0.0;
  EXPECT_EQ(WriteRecording(header, {frame}),
            "# format: trackir-recording 1\n"
            "# probe: 0.1.0\n"
            "# profile id: 20217\n"
            "# NP_QueryVersion: none\n"
            "# start: 2026-12-24T10:56:50Z\n"
            "# folder: not recorded (--record-folder records it)\n"
            "time_s,call_ms,status,signature,roll,pitch,yaw,x,y,z,Camera_YawLeft,"
            "Camera_YawRight,Camera_PitchUp,Camera_PitchDown,Camera_RollLeft,Camera_RollRight,"
            "Camera_MoveForward,Camera_MoveBackward,Camera_MoveLeft,Camera_MoveRight,"
            "Camera_MoveUp,Camera_MoveDown\n"
            "1.500000,0.250,0,7,0,0,1000,0,0,-0,0.08138683438301086,0,0,0,0,0,-0,none,0,0,0,0\n"
            "# end: 1 frames\n");
}

// A write that only the flush can report as failed (a full disk) fails the closing line,
// so a recording is never called written when its end is not in the file.
TEST(RecordingEnd, FailsWhenTheFileCannotTakeIt) {
#ifdef __linux__
  FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  const RecordingHeader header = SampleHeader(false);
  EXPECT_NE(RecordingWriteHeader(full, &header), 0) << "held in the stream's buffer";
  EXPECT_EQ(RecordingWriteEnd(full, 0), 0);
  std::fclose(full);
#else
  GTEST_SKIP() << "needs Linux's /dev/full";
#endif
}

}  // namespace
