// Sequences of client frames (status, frame signature, six values) and active-phase
// changes: after every update, the twelve controls must report the pose the model
// holds, zeroes or restores, and the client must have been asked for exactly one
// frame when active and none otherwise.
//
// Input: two bytes, the signature S the sampling state is settled on, (S, 0); then
// operations, one byte each (low three bits):
//   0-3  set a frame and update: bit 3 takes a 16-bit status (else 0); bits 4-5 pick the
//        signature (0: the last one sampled, 1: one past it, 2: one before it, 3: 16 raw
//        bits); bit 6 takes six new values (else the frame keeps its values);
//   4    update with the same frame as many times as the next byte says;
//   5    leave the active phase; 6 enter it; 7 one update with the same frame.
#include <cstddef>
#include <cstdint>

#include "support/control_check.h"
#include "support/fuzz_check.h"
#include "support/staging.h"

namespace {

constexpr int kUpdateBudget = 1024;  // per input, so that no input runs for long

LoadedSampler& Sampler() {
  static LoadedSampler* sampler = new LoadedSampler;
  return *sampler;
}

SamplingModel samplingModel;

struct Run {
  LoadedSampler& sampler;
  ModelPose pose;
  ModelFrame frame;
  bool active = true;
  int updates = 0;

  void Update() {
    ++updates;
    FullSimClient().clearLog();
    sampler.Deliver(frame);
    if (active) samplingModel.Sample(frame, pose);
    const int calls = FullSimClient().callCount();
    FUZZ_CHECK(calls == (active ? 1 : 0), "UpdateInputs made %d client calls while %s", calls,
               active ? "active" : "not active");
    CheckAllControls(sampler.plugin(), pose, active, true);
  }
};

std::uint16_t PickSignature(ByteReader& input, unsigned mode) {
  const std::uint16_t last = samplingModel.lastSignature();
  switch (mode) {
    case 0: return last;
    case 1: return static_cast<std::uint16_t>(last + 1);
    case 2: return static_cast<std::uint16_t>(last - 1);
    default: return input.Take<std::uint16_t>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  Run run{Sampler(), {}, {}};
  FullSimClient().setLogging(1);
  run.sampler.Settle(input.Take<std::uint16_t>(), samplingModel, run.pose);
  run.frame.signature = samplingModel.lastSignature();

  while (!input.Empty() && run.updates < kUpdateBudget) {
    const std::uint8_t op = input.Byte();
    switch (op & 7u) {
      case 4: {
        const int count = input.Byte();
        for (int i = 0; i < count && run.updates < kUpdateBudget; ++i) run.Update();
        break;
      }
      case 5:
        run.sampler.plugin().ExitActive();
        run.active = false;
        break;
      case 6:
        run.sampler.plugin().EnterActive();
        run.active = true;
        break;
      case 7:
        run.Update();
        break;
      default:
        run.frame.status = (op & 0x08u) != 0 ? input.Take<std::uint16_t>() : 0;
        run.frame.signature = PickSignature(input, (op >> 4) & 3u);
        if ((op & 0x40u) != 0) {
          for (float& value : run.frame.values.axis) value = TakePoseValue(input);
        }
        run.Update();
        break;
    }
  }

  if (!run.active) run.sampler.plugin().EnterActive();
  FullSimClient().setLogging(0);
  return 0;
}
