#include "pose/camera_controls.h"

namespace {

// Which side of the axis a control takes, and how its result is decided.
enum class ControlRule : unsigned char {
  kRotationPositive,    // v > 0 gives |v| x scale; always answered
  kRotationNegative,    // v < 0 gives |v| x scale; always answered
  kTranslationPositive,  // p = v x scale; p > 0 answers p, otherwise 0 and false
  kTranslationNonPositive,  // p <= 0 answers -p (so +0 gives -0), otherwise 0 and false
};

struct CameraControl {
  const char* nameAfterPrefix;  // the name with its "Camera" prefix removed
  float HeadPose::*axis;
  float scale;
  ControlRule rule;
};

constexpr char kControlPrefix[] = "Camera";
constexpr int kControlPrefixLength = sizeof kControlPrefix - 1;

// In answering order: the first name that matches decides.
constexpr CameraControl kCameraControls[] = {
    {"_YawLeft", &HeadPose::yaw, kRotationScale, ControlRule::kRotationPositive},
    {"_YawRight", &HeadPose::yaw, kRotationScale, ControlRule::kRotationNegative},
    {"_PitchUp", &HeadPose::pitch, kPitchUpScale, ControlRule::kRotationNegative},
    {"_PitchDown", &HeadPose::pitch, kPitchDownScale, ControlRule::kRotationPositive},
    {"_RollLeft", &HeadPose::roll, kRotationScale, ControlRule::kRotationNegative},
    {"_RollRight", &HeadPose::roll, kRotationScale, ControlRule::kRotationPositive},
    {"_MoveForward", &HeadPose::z, kTranslationScale, ControlRule::kTranslationNonPositive},
    {"_MoveBackward", &HeadPose::z, kTranslationScale, ControlRule::kTranslationPositive},
    {"_MoveLeft", &HeadPose::x, kTranslationScale, ControlRule::kTranslationPositive},
    {"_MoveRight", &HeadPose::x, kTranslationScale, ControlRule::kTranslationNonPositive},
    {"_MoveUp", &HeadPose::y, kTranslationScale, ControlRule::kTranslationPositive},
    {"_MoveDown", &HeadPose::y, kTranslationScale, ControlRule::kTranslationNonPositive},
};

char FoldAsciiCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasControlPrefix(const char* name) {
  for (int i = 0; i < kControlPrefixLength; ++i) {
    if (name[i] != kControlPrefix[i]) return false;  // also stops at a shorter name's end
  }
  return true;
}

// Whole-text comparison ignoring ASCII case; stops at the first difference, so it
// never reads past either terminator.
bool EqualIgnoringAsciiCase(const char* text, const char* expected) {
  for (;; ++text, ++expected) {
    if (FoldAsciiCase(*text) != FoldAsciiCase(*expected)) return false;
    if (*expected == '\0') return true;
  }
}

// Products are formed in single precision and only then widened.
bool Answer(const CameraControl& control, const HeadPose& pose, double& value) {
  const float v = pose.*control.axis;
  switch (control.rule) {
    case ControlRule::kRotationPositive:
      value = v > 0.0f ? static_cast<double>(v * control.scale) : 0.0;
      return true;
    case ControlRule::kRotationNegative:
      value = v < 0.0f ? static_cast<double>(-v * control.scale) : 0.0;
      return true;
    case ControlRule::kTranslationPositive: {
      const float p = v * control.scale;
      value = p > 0.0f ? static_cast<double>(p) : 0.0;
      return p > 0.0f;
    }
    case ControlRule::kTranslationNonPositive: {
      const float p = v * control.scale;
      value = p <= 0.0f ? static_cast<double>(-p) : 0.0;
      return p <= 0.0f;
    }
  }
  return false;
}

}  // namespace

bool AnswerCameraControl(const HeadPose& pose, const char* name, double& value) {
  if (name == nullptr || !HasControlPrefix(name)) return false;
  const char* rest = name + kControlPrefixLength;
  for (const CameraControl& control : kCameraControls) {
    if (EqualIgnoringAsciiCase(rest, control.nameAfterPrefix)) return Answer(control, pose, value);
  }
  return false;
}
