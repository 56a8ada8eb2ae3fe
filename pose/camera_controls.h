// Answers to the host's camera-control queries, computed from the head pose alone.
#ifndef POSE_CAMERA_CONTROLS_H
#define POSE_CAMERA_CONTROLS_H

#include "pose/head_pose.h"

// Each scale is the reciprocal of the axis' full range, rounded to single precision.
constexpr float kRotationScale = 1.0f / 12287.0f;
constexpr float kPitchUpScale = 1.0f / 8191.0f;
constexpr float kPitchDownScale = 1.0f / 7500.0f;
constexpr float kTranslationScale = 1.0f / 16383.0f;

// Answers one of the twelve camera controls by name; false, with value untouched, for
// any other name. The value is written for every one of the twelve.
bool AnswerCameraControl(const HeadPose& pose, const char* name, double& value);

#endif
