// The twelve camera controls: their sides, scales, signs and results, and the name rules.
#include <cmath>
#include <limits>

#include "plugin_fixture.h"

namespace {

enum class Axis { kRoll, kPitch, kYaw, kX, kY, kZ };

ClientFrame FrameWith(Axis axis, float v, std::uint16_t signature) {
  ClientFrame frame = Frame(0, signature);
  float* field[] = {&frame.roll, &frame.pitch, &frame.yaw, &frame.x, &frame.y, &frame.z};
  *field[static_cast<int>(axis)] = v;
  return frame;
}

struct ControlCase {
  const char* name;
  Axis axis;
  float v;
  bool result;
  double value;  // compared bit for bit
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const ControlCase kControlCases[] = {
    {"Camera_YawLeft", Axis::kYaw, 12287.0f, true, 1.0},
    {"Camera_YawRight", Axis::kYaw, 12287.0f, true, 0.0},
    {"Camera_YawLeft", Axis::kYaw, 1000.0f, true, 0.08138683438301086},
    {"Camera_YawRight", Axis::kYaw, -12287.0f, true, 1.0},
    {"Camera_YawLeft", Axis::kYaw, -12287.0f, true, 0.0},
    {"Camera_PitchUp", Axis::kPitch, -8191.0f, true, 1.0},
    {"Camera_PitchDown", Axis::kPitch, -8191.0f, true, 0.0},
    {"Camera_PitchDown", Axis::kPitch, 7500.0f, true, 1.0},
    {"Camera_PitchUp", Axis::kPitch, 7500.0f, true, 0.0},
    // Equal head movements up and down give different magnitudes.
    {"Camera_PitchUp", Axis::kPitch, -7500.0f, true, static_cast<double>(7500.0f * (1.0f / 8191.0f))},
    {"Camera_RollLeft", Axis::kRoll, -12287.0f, true, 1.0},
    {"Camera_RollRight", Axis::kRoll, -12287.0f, true, 0.0},
    {"Camera_RollRight", Axis::kRoll, 12287.0f, true, 1.0},
    {"Camera_MoveForward", Axis::kZ, -16383.0f, true, 1.0},
    {"Camera_MoveBackward", Axis::kZ, -16383.0f, false, 0.0},
    {"Camera_MoveBackward", Axis::kZ, 16383.0f, true, 1.0},
    {"Camera_MoveForward", Axis::kZ, 16383.0f, false, 0.0},
    {"Camera_MoveForward", Axis::kZ, 0.0f, true, -0.0},
    {"Camera_MoveBackward", Axis::kZ, 0.0f, false, 0.0},
    {"Camera_MoveRight", Axis::kX, -16383.0f, true, 1.0},
    {"Camera_MoveLeft", Axis::kX, -16383.0f, false, 0.0},
    {"Camera_MoveLeft", Axis::kX, 16383.0f, true, 1.0},
    {"Camera_MoveRight", Axis::kX, 0.0f, true, -0.0},
    {"Camera_MoveUp", Axis::kY, 16383.0f, true, 1.0},
    {"Camera_MoveDown", Axis::kY, 16383.0f, false, 0.0},
    {"Camera_MoveDown", Axis::kY, -16383.0f, true, 1.0},
    {"Camera_MoveDown", Axis::kY, 0.0f, true, -0.0},
    {"Camera_MoveUp", Axis::kY, 0.0f, false, 0.0},
    // A pose value that is not a number: rotations answer 0, translations 0 and false.
    {"Camera_YawLeft", Axis::kYaw, kNaN, true, 0.0},
    {"Camera_YawRight", Axis::kYaw, kNaN, true, 0.0},
    {"Camera_PitchUp", Axis::kPitch, kNaN, true, 0.0},
    {"Camera_RollRight", Axis::kRoll, kNaN, true, 0.0},
    {"Camera_MoveForward", Axis::kZ, kNaN, false, 0.0},
    {"Camera_MoveBackward", Axis::kZ, kNaN, false, 0.0},
    {"Camera_MoveRight", Axis::kX, kNaN, false, 0.0},
    {"Camera_MoveUp", Axis::kY, kNaN, false, 0.0},
    // The product is formed in single precision: the tiniest value underflows to zero.
    {"Camera_MoveLeft", Axis::kX, std::numeric_limits<float>::denorm_min(), false, 0.0},
    {"Camera_MoveRight", Axis::kX, std::numeric_limits<float>::denorm_min(), true, -0.0},
    {"Camera_YawLeft", Axis::kYaw, std::numeric_limits<float>::infinity(), true,
     std::numeric_limits<double>::infinity()},
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name << " at " << c.v; }

class CameraControlAnswer : public PluginTest,
                            public ::testing::WithParamInterface<ControlCase> {};

TEST_P(CameraControlAnswer, MatchesTheControlTable) {
  const ControlCase& c = GetParam();
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, FrameWith(c.axis, c.v, 1));

  double value = 42.0;
  EXPECT_EQ(host.ReadControl(plugin, c.name, value), c.result);
  EXPECT_EQ(DoubleBits(value), DoubleBits(c.value)) << "value " << value << ", expected " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Controls, CameraControlAnswer, ::testing::ValuesIn(kControlCases));

TEST_F(PluginTest, SingleRotationProductIsExactWhereDoubleWouldNotBe) {
  // 12287 times the single-precision reciprocal is exactly 1; in double it is not.
  ASSERT_NE(12287.0 * static_cast<double>(1.0f / 12287.0f), 1.0);
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 0, 0, 12287.0f));
  double value = 0;
  ASSERT_TRUE(host.ReadControl(plugin, "Camera_YawLeft", value));
  EXPECT_EQ(value, 1.0);
}

TEST_F(PluginTest, ZeroedPoseAnswersEveryControl) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(1, 1, 100, 100, 100, 100, 100, 100));  // a nonzero status zeroes
  const struct {
    const char* name;
    bool result;
    double value;
  } expected[] = {
      {"Camera_YawLeft", true, 0.0},      {"Camera_YawRight", true, 0.0},
      {"Camera_PitchUp", true, 0.0},      {"Camera_PitchDown", true, 0.0},
      {"Camera_RollLeft", true, 0.0},     {"Camera_RollRight", true, 0.0},
      {"Camera_MoveForward", true, -0.0}, {"Camera_MoveBackward", false, 0.0},
      {"Camera_MoveLeft", false, 0.0},    {"Camera_MoveRight", true, -0.0},
      {"Camera_MoveUp", false, 0.0},      {"Camera_MoveDown", true, -0.0},
  };
  for (const auto& e : expected) {
    double value = 42.0;
    EXPECT_EQ(host.ReadControl(plugin, e.name, value), e.result) << e.name;
    EXPECT_EQ(DoubleBits(value), DoubleBits(e.value)) << e.name;
  }
}

struct NameCase {
  const char* name;
  bool answered;  // answered as "Camera_YawLeft"
};

const NameCase kNameCases[] = {
    {"Camera_YawLeft", true},
    {"Camera_YAWLEFT", true},
    {"Camera_yawleft", true},
    {"Camera_yAwLeFt", true},
    {"camera_yawleft", false},   // the prefix is case-sensitive
    {"CAMERA_YawLeft", false},
    {"Camera_YawLeftX", false},  // nothing may follow the name
    {"Camera_YawLeft ", false},
    {"Camera_YawLef", false},
    {"Camera_Yaw", false},
    {"Camera", false},
    {"Camer", false},  // shorter than the prefix
    {"", false},
    {"Camera_Unknown", false},
    {"Camera YawLeft", false},
    {"Camera\x7fYawLeft", false},  // '_' folded carelessly would match this
};

// Shows bytes outside printable ASCII as \xNN, so that every case has a name of its own.
void PrintTo(const NameCase& c, std::ostream* os) {
  static const char kHex[] = "0123456789abcdef";
  *os << '"';
  for (const char* p = c.name; *p != '\0'; ++p) {
    const unsigned char byte = static_cast<unsigned char>(*p);
    if (byte >= 0x20 && byte < 0x7f) {
      *os << *p;
    } else {
      *os << "\\x" << kHex[byte >> 4] << kHex[byte & 15];
    }
  }
  *os << '"';
}

class ControlName : public PluginTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ControlName, FollowsTheCaseAndLengthRules) {
  const NameCase& c = GetParam();
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 0, 0, 12287.0f));
  double value = 42.0;
  EXPECT_EQ(host.ReadControl(plugin, c.name, value), c.answered);
  EXPECT_EQ(value, c.answered ? 1.0 : 42.0);
}

INSTANTIATE_TEST_SUITE_P(Names, ControlName, ::testing::ValuesIn(kNameCases));

TEST_F(PluginTest, NullControlNameAnswersFalseAndWritesNothing) {
  PluginHandle plugin = TrackingPlugin();
  double value = 42.0;
  EXPECT_FALSE(host.ReadControl(plugin, nullptr, value));
  EXPECT_EQ(value, 42.0);
}

TEST_F(PluginTest, ControlsNeedActiveAndLoaded) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 0, 0, 12287.0f));
  host.ExitActive(plugin);
  double value = 42.0;
  EXPECT_FALSE(host.ReadControl(plugin, "Camera_YawLeft", value));
  EXPECT_EQ(value, 42.0);

  PluginHandle unloaded = NewPlugin();  // never started: no client
  host.EnterActive(unloaded);
  EXPECT_FALSE(host.ReadControl(unloaded, "Camera_YawLeft", value));
  EXPECT_EQ(value, 42.0);
}

TEST_F(PluginTest, ControlsAnswerBeforeTrackingStarts) {
  PluginHandle plugin = StartedPlugin();
  host.EnterActive(plugin);  // no window handle yet
  double value = 42.0;
  EXPECT_TRUE(host.ReadControl(plugin, "Camera_MoveForward", value));
  EXPECT_EQ(DoubleBits(value), DoubleBits(-0.0));
}

}  // namespace
