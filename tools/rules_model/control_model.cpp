#include "tools/rules_model/control_model.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "tools/value_bits/value_bits.h"

namespace {

// The scales by their single-precision bit patterns.
const float kRotation = FloatFromBits(0x38AAAE39u);     // 1/12287
const float kPitchUp = FloatFromBits(0x39000400u);      // 1/8191
const float kPitchDown = FloatFromBits(0x390BCF65u);    // 1/7500
const float kTranslation = FloatFromBits(0x38800200u);  // 1/16383

enum class Side { kPositive, kNegative };
enum class Kind { kRotation, kTranslation };

struct ModelControl {
  const char* name;
  ModelAxis axis;
  Kind kind;
  Side side;  // rotation: the sign of v that moves; translation: the sign of p that answers true
  const float* scale;
};

const ModelControl kControls[kModelControlCount] = {
    {"Camera_YawLeft", kYaw, Kind::kRotation, Side::kPositive, &kRotation},
    {"Camera_YawRight", kYaw, Kind::kRotation, Side::kNegative, &kRotation},
    {"Camera_PitchUp", kPitch, Kind::kRotation, Side::kNegative, &kPitchUp},
    {"Camera_PitchDown", kPitch, Kind::kRotation, Side::kPositive, &kPitchDown},
    {"Camera_RollLeft", kRoll, Kind::kRotation, Side::kNegative, &kRotation},
    {"Camera_RollRight", kRoll, Kind::kRotation, Side::kPositive, &kRotation},
    {"Camera_MoveForward", kZ, Kind::kTranslation, Side::kNegative, &kTranslation},
    {"Camera_MoveBackward", kZ, Kind::kTranslation, Side::kPositive, &kTranslation},
    {"Camera_MoveLeft", kX, Kind::kTranslation, Side::kPositive, &kTranslation},
    {"Camera_MoveRight", kX, Kind::kTranslation, Side::kNegative, &kTranslation},
    {"Camera_MoveUp", kY, Kind::kTranslation, Side::kPositive, &kTranslation},
    {"Camera_MoveDown", kY, Kind::kTranslation, Side::kNegative, &kTranslation},
};

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool SameIgnoringAsciiCase(const char* a, const char* b, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

ControlAnswer Answer(const ModelControl& control, const ModelPose& pose) {
  const float v = pose.axis[control.axis];
  const float scale = *control.scale;
  ControlAnswer answer;
  answer.written = true;
  if (control.kind == Kind::kRotation) {
    const bool onSide = control.side == Side::kPositive ? v > 0.0f : v < 0.0f;
    const float magnitude = std::fabs(v) * scale;
    answer.value = onSide ? static_cast<double>(magnitude) : 0.0;
    answer.result = true;
    return answer;
  }
  const float p = v * scale;
  if (control.side == Side::kPositive) {
    answer.result = p > 0.0f;
    answer.value = answer.result ? static_cast<double>(p) : 0.0;
  } else {
    answer.result = p <= 0.0f;
    const float negated = -p;  // +0.0 becomes -0.0
    answer.value = answer.result ? static_cast<double>(negated) : 0.0;
  }
  return answer;
}

}  // namespace

const char* const kModelControlNames[kModelControlCount] = {
    kControls[0].name, kControls[1].name, kControls[2].name,  kControls[3].name,
    kControls[4].name, kControls[5].name, kControls[6].name,  kControls[7].name,
    kControls[8].name, kControls[9].name, kControls[10].name, kControls[11].name,
};

ControlAnswer ModelReadControl(const ModelPose& pose, bool active, bool clientLoaded,
                               const char* name) {
  if (!active || !clientLoaded) return ControlAnswer{};
  const std::size_t length = std::strlen(name);
  if (length < 6 || std::memcmp(name, "Camera", 6) != 0) return ControlAnswer{};
  for (const ModelControl& control : kControls) {
    if (std::strlen(control.name) == length && SameIgnoringAsciiCase(name, control.name, length)) {
      return Answer(control, pose);
    }
  }
  return ControlAnswer{};
}
