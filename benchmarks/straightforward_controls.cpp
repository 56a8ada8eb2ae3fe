/*
 * Answers a camera control by linear search: a prefix test turns foreign names away, a caseless
 * comparison finds the table row, and the row's axis, scale and side give the value.
 */
#include "benchmarks/straightforward_controls.h"

#include "pose/camera_controls.h"

namespace {

struct ReferenceControl {
  const char* name;
  float HeadPose::*axis;
  float scale;
  bool translation;
  bool positiveSide;  // rotation: v > 0 (else v < 0); translation: p > 0 (else p <= 0)
};

// Two rows with opposite sides share each axis, so at most one of the pair gives a nonzero value.
constexpr ReferenceControl kReferenceControls[] = {
    {"Camera_YawLeft", &HeadPose::yaw, kRotationScale, false, true},
    {"Camera_YawRight", &HeadPose::yaw, kRotationScale, false, false},
    {"Camera_PitchUp", &HeadPose::pitch, kPitchUpScale, false, false},
    {"Camera_PitchDown", &HeadPose::pitch, kPitchDownScale, false, true},
    {"Camera_RollLeft", &HeadPose::roll, kRotationScale, false, false},
    {"Camera_RollRight", &HeadPose::roll, kRotationScale, false, true},
    {"Camera_MoveForward", &HeadPose::z, kTranslationScale, true, false},
    {"Camera_MoveBackward", &HeadPose::z, kTranslationScale, true, true},
    {"Camera_MoveLeft", &HeadPose::x, kTranslationScale, true, true},
    {"Camera_MoveRight", &HeadPose::x, kTranslationScale, true, false},
    {"Camera_MoveUp", &HeadPose::y, kTranslationScale, true, true},
    {"Camera_MoveDown", &HeadPose::y, kTranslationScale, true, false},
};

inline char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool EqualIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (Fold(*a) != Fold(*b)) return false;
    // Both characters are equal here, so a NUL ends both names at once; a shorter name has already
    // failed.
    if (*a == '\0') return true;
  }
}

// Case matters here, so "camera_yawleft" is refused although the later comparison would accept it.
// A short name fails at its own NUL, before anything past it is read.
bool StartsWithCamera(const char* name) {
  const char prefix[] = "Camera";
  for (int i = 0; prefix[i] != '\0'; ++i) {
    if (name[i] != prefix[i]) return false;
  }
  return true;
}

bool Answer(const ReferenceControl& control, const HeadPose& pose, double& value) {
  const float v = pose.*control.axis;
  // A rotation is answered on both sides: at yaw -10, Camera_YawRight gives 10 * kRotationScale
  // and Camera_YawLeft gives 0, both returning true.
  if (!control.translation) {
    const bool onSide = control.positiveSide ? v > 0.0f : v < 0.0f;
    value = onSide ? static_cast<double>((v < 0.0f ? -v : v) * control.scale) : 0.0;
    return true;
  }
  const float p = v * control.scale;
  // A translation off its side writes 0 and returns false. Zero belongs to the negative side, so
  // at p = 0 Camera_MoveRight returns true and Camera_MoveLeft false.
  const bool onSide = control.positiveSide ? p > 0.0f : p <= 0.0f;
  value = onSide ? static_cast<double>(control.positiveSide ? p : -p) : 0.0;
  return onSide;
}

}  // namespace

bool StraightforwardAnswer(const HeadPose& pose, const char* name, double& value) {
  if (name == nullptr || !StartsWithCamera(name)) return false;
  for (const ReferenceControl& control : kReferenceControls) {
    if (EqualIgnoringCase(name, control.name)) return Answer(control, pose, value);
  }
  return false;
}
