#include "pose/camera_controls.h"

#include <cstddef>
#include <utility>

namespace {

// How a control turns its axis value v into an answer. With q = side x (v x scale), the
// control answers q when q lies on its side, and 0 otherwise:
//   rotation, v > 0 side:    side +1; q > 0; always true
//   rotation, v < 0 side:    side -1; q > 0 (so q = |v| x scale); always true
//   translation, p > 0:      side +1; q > 0; true only then
//   translation, p <= 0:     side -1; q >= 0, so p = +0 gives q = -p = -0; true only then
// Negating is exact, so q equals the product the side names.
struct CameraControl {
  float HeadPose::*axis;
  float scale;
  float side;
  bool zeroOnSide;
  bool alwaysTrue;
};

// Positions in kCameraControls.
enum ControlIndex : unsigned char {
  kYawLeft,
  kYawRight,
  kPitchUp,
  kPitchDown,
  kRollLeft,
  kRollRight,
  kMoveForward,
  kMoveBackward,
  kMoveLeft,
  kMoveRight,
  kMoveUp,
  kMoveDown,
};

constexpr bool kZeroOnSide = true;  // q = 0, of either sign, lies on the side
constexpr bool kZeroOffSide = false;
constexpr bool kAlwaysTrue = true;   // rotations
constexpr bool kTrueOnSide = false;  // translations

// In answering order.
constexpr CameraControl kCameraControls[] = {
    {&HeadPose::yaw, kRotationScale, +1.0f, kZeroOffSide, kAlwaysTrue},     // Camera_YawLeft
    {&HeadPose::yaw, kRotationScale, -1.0f, kZeroOffSide, kAlwaysTrue},     // Camera_YawRight
    {&HeadPose::pitch, kPitchUpScale, -1.0f, kZeroOffSide, kAlwaysTrue},    // Camera_PitchUp
    {&HeadPose::pitch, kPitchDownScale, +1.0f, kZeroOffSide, kAlwaysTrue},  // Camera_PitchDown
    {&HeadPose::roll, kRotationScale, -1.0f, kZeroOffSide, kAlwaysTrue},    // Camera_RollLeft
    {&HeadPose::roll, kRotationScale, +1.0f, kZeroOffSide, kAlwaysTrue},    // Camera_RollRight
    {&HeadPose::z, kTranslationScale, -1.0f, kZeroOnSide, kTrueOnSide},     // Camera_MoveForward
    {&HeadPose::z, kTranslationScale, +1.0f, kZeroOffSide, kTrueOnSide},    // Camera_MoveBackward
    {&HeadPose::x, kTranslationScale, +1.0f, kZeroOffSide, kTrueOnSide},    // Camera_MoveLeft
    {&HeadPose::x, kTranslationScale, -1.0f, kZeroOnSide, kTrueOnSide},     // Camera_MoveRight
    {&HeadPose::y, kTranslationScale, +1.0f, kZeroOffSide, kTrueOnSide},    // Camera_MoveUp
    {&HeadPose::y, kTranslationScale, -1.0f, kZeroOnSide, kTrueOnSide},     // Camera_MoveDown
};

constexpr char kControlPrefix[] = "Camera";  // compared case-sensitively
constexpr std::size_t kControlPrefixLength = sizeof kControlPrefix - 1;

// The two ways a character is compared: exactly, and ignoring ASCII case.
struct ExactCharacter {
  static bool Same(char c, char expected) { return c == expected; }
};
struct AnyCaseCharacter {
  // Capitals and small letters differ in bit 5 alone, and setting it turns no other
  // character into a letter; expected characters that are not letters compare exactly.
  static bool Same(char c, char expected) {
    const bool letter =
        (expected >= 'A' && expected <= 'Z') || (expected >= 'a' && expected <= 'z');
    return letter ? (c | 0x20) == (expected | 0x20) : c == expected;
  }
};

// Compares the first characters of text with expected, in order. Each comparison runs
// only when the one before matched, so a text that ends early stops at its terminator.
// Unrolled, so each character costs one comparison with a constant.
template <typename Character, std::size_t N, std::size_t... I>
bool EqualsAt(const char* text, const char (&expected)[N], std::index_sequence<I...>) {
  return (Character::Same(text[I], expected[I]) && ...);
}

// text begins with expected (without its terminator).
template <typename Character, std::size_t N>
bool StartsWith(const char* text, const char (&expected)[N]) {
  return EqualsAt<Character>(text, expected, std::make_index_sequence<N - 1>());
}

// text is expected, terminator included.
template <typename Character, std::size_t N>
bool Is(const char* text, const char (&expected)[N]) {
  return EqualsAt<Character>(text, expected, std::make_index_sequence<N>());
}

// The product is formed in single precision and only then widened.
bool Answer(const CameraControl& control, const HeadPose& pose, double& value) {
  const float q = control.side * (pose.*control.axis * control.scale);
  const bool onSide = q > 0.0f || (control.zeroOnSide && q == 0.0f);
  value = onSide ? static_cast<double>(q) : 0.0;
  return onSide || control.alwaysTrue;
}

// What a query comes to: no control has the name, or the named control's answer.
enum class Reply : unsigned char { kNoSuchControl, kFalse, kTrue };

// Each word's directions. No two directions of one word share a first letter, so a
// mismatch costs one comparison per direction tried; each is compared through its
// terminator, since no name may be followed by more characters. Yaw and Roll spell the
// same directions yet stay apart: a leaf must name its control as a constant for the
// answer to be compiled with it.
template <typename Character, typename AnswerControl>
Reply ReplyToYaw(const char* direction, AnswerControl answerControl) {
  if (Is<Character>(direction, "Left")) return answerControl(kYawLeft);
  if (Is<Character>(direction, "Right")) return answerControl(kYawRight);
  return Reply::kNoSuchControl;
}

template <typename Character, typename AnswerControl>
Reply ReplyToPitch(const char* direction, AnswerControl answerControl) {
  if (Is<Character>(direction, "Up")) return answerControl(kPitchUp);
  if (Is<Character>(direction, "Down")) return answerControl(kPitchDown);
  return Reply::kNoSuchControl;
}

template <typename Character, typename AnswerControl>
Reply ReplyToRoll(const char* direction, AnswerControl answerControl) {
  if (Is<Character>(direction, "Left")) return answerControl(kRollLeft);
  if (Is<Character>(direction, "Right")) return answerControl(kRollRight);
  return Reply::kNoSuchControl;
}

template <typename Character, typename AnswerControl>
Reply ReplyToMove(const char* direction, AnswerControl answerControl) {
  if (Is<Character>(direction, "Forward")) return answerControl(kMoveForward);
  if (Is<Character>(direction, "Backward")) return answerControl(kMoveBackward);
  if (Is<Character>(direction, "Left")) return answerControl(kMoveLeft);
  if (Is<Character>(direction, "Right")) return answerControl(kMoveRight);
  if (Is<Character>(direction, "Up")) return answerControl(kMoveUp);
  if (Is<Character>(direction, "Down")) return answerControl(kMoveDown);
  return Reply::kNoSuchControl;
}

// Reads the text after "Camera" in one pass along the names' shape: '_', the axis
// word, then its direction; the control it names is answered by answerControl. No
// name is another's beginning, so at most one control can match and the table's order
// cannot change the answer. (One function per word keeps every comparison close to
// the start of a function, where compilers expand it in place.)
template <typename Character, typename AnswerControl>
Reply ReplyToName(const char* rest, AnswerControl answerControl) {
  if (!StartsWith<Character>(rest, "_")) return Reply::kNoSuchControl;
  const char* word = rest + 1;
  if (StartsWith<Character>(word, "Yaw")) return ReplyToYaw<Character>(word + 3, answerControl);
  if (StartsWith<Character>(word, "Pitch")) return ReplyToPitch<Character>(word + 5, answerControl);
  if (StartsWith<Character>(word, "Roll")) return ReplyToRoll<Character>(word + 4, answerControl);
  if (StartsWith<Character>(word, "Move")) return ReplyToMove<Character>(word + 4, answerControl);
  return Reply::kNoSuchControl;
}

// Answers a control for the pose into value. Each leaf of ReplyToName calls it with its
// own control, so the answer is compiled with that control's constants.
struct ControlAnswerer {
  const HeadPose& pose;
  double& value;

  Reply operator()(ControlIndex index) const {
    return Answer(kCameraControls[index], pose, value) ? Reply::kTrue : Reply::kFalse;
  }
};

// Any other spelling: the case of the letters after the prefix is ignored.
bool AnswerIgnoringCase(const HeadPose& pose, const char* rest, double& value) {
  return ReplyToName<AnyCaseCharacter>(rest, ControlAnswerer{pose, value}) == Reply::kTrue;
}

}  // namespace

bool AnswerCameraControl(const HeadPose& pose, const char* name, double& value) {
  if (name == nullptr || !StartsWith<ExactCharacter>(name, kControlPrefix)) return false;
  const char* rest = name + kControlPrefixLength;
  // The spelling hosts send is matched exactly first: one comparison with a constant
  // per character.
  const Reply reply = ReplyToName<ExactCharacter>(rest, ControlAnswerer{pose, value});
  if (reply != Reply::kNoSuchControl) return reply == Reply::kTrue;
  return AnswerIgnoringCase(pose, rest, value);
}
