// Control names of arbitrary bytes against a pose of arbitrary values: ReadControl's
// result, whether it wrote the value, and the value bit for bit, against the model.
//
// Input: a flags byte (bit 0: the active phase is left before asking), six pose values
// (see TakePoseValue) in the order pitch, yaw, roll, x, y, z, then the name's bytes, up
// to the first NUL if there is one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/control_check.h"
#include "support/staging.h"

namespace {

LoadedSampler& Sampler() {
  static LoadedSampler* sampler = new LoadedSampler;
  return *sampler;
}

SamplingModel samplingModel;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const bool leaveActive = (input.Byte() & 1u) != 0;

  ModelFrame frame;
  for (float& value : frame.values.axis) value = TakePoseValue(input);

  std::vector<char> bytes(input.Remaining() + 1, '\0');
  input.Bytes(bytes.data(), bytes.size() - 1);
  // Exactly the name and its first terminator, so a read past it is out of bounds.
  const std::vector<char> name(bytes.begin(), bytes.begin() + std::strlen(bytes.data()) + 1);

  LoadedSampler& sampler = Sampler();
  ModelPose pose;
  sampler.Settle(0x1000, samplingModel, pose);
  frame.signature = 0x1001;  // a new frame: its values become the pose
  sampler.Deliver(frame);
  samplingModel.Sample(frame, pose);

  if (leaveActive) sampler.plugin().ExitActive();
  CheckReadControl(sampler.plugin(), name.data(),
                   ModelReadControl(pose, !leaveActive, true, name.data()));
  if (leaveActive) sampler.plugin().EnterActive();
  return 0;
}
