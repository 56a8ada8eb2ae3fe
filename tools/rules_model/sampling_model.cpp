#include "tools/rules_model/sampling_model.h"

namespace {
constexpr std::uint16_t kHoldLimit = 60;
}  // namespace

void SamplingModel::Sample(const ModelFrame& frame, ModelPose& pose) {
  const bool repeat = frame.signature == lastSignature_;
  lastSignature_ = frame.signature;
  if (frame.status != 0) {
    pose = ModelPose{};
  } else if (!repeat) {
    pose = frame.values;
    repeatCount_ = 0;
  } else if (repeatCount_ == kHoldLimit) {
    pose = ModelPose{};
  } else {
    ++repeatCount_;
  }
}
