// Pose sampling with the repeat hold, as the rules state it: the process-wide pair
// (last frame signature, repeat count) and what each frame does to the pose.
#ifndef FUZZ_MODEL_SAMPLING_MODEL_H
#define FUZZ_MODEL_SAMPLING_MODEL_H

#include <cstdint>

#include "tools/rules_model/control_model.h"

struct ModelFrame {
  std::uint16_t status = 0;
  std::uint16_t signature = 0;
  ModelPose values;
};

class SamplingModel {
 public:
  // The state that a nonzero-status frame with another signature followed by a
  // zero-status frame with this one leaves behind.
  void Settle(std::uint16_t signature) {
    lastSignature_ = signature;
    repeatCount_ = 0;
  }

  // One sample that reached the client: updates, holds or zeroes pose.
  void Sample(const ModelFrame& frame, ModelPose& pose);

  std::uint16_t lastSignature() const { return lastSignature_; }
  std::uint16_t repeatCount() const { return repeatCount_; }

 private:
  std::uint16_t lastSignature_ = 0;
  std::uint16_t repeatCount_ = 0;
};

#endif
