#include "support/control_check.h"

#include "support/fuzz_check.h"
#include "support/staging.h"
#include "tools/value_bits/value_bits.h"

namespace {

// A signalling NaN with a payload no answer can produce: if it survives, nothing was written.
constexpr std::uint64_t kUnwrittenBits = 0x7FF4DEADBEEF0001ull;

}  // namespace

void CheckReadControl(InternalsPlugin& plugin, const char* name, const ControlAnswer& expected) {
  double value = DoubleFromBits(kUnwrittenBits);
  const bool result = plugin.ReadControl(name, value);
  const std::uint64_t bits = DoubleBits(value);
  const bool written = bits != kUnwrittenBits;
  FUZZ_CHECK(result == expected.result && written == expected.written &&
                 (!written || bits == DoubleBits(expected.value)),
             "ReadControl(\"%s\"): plugin %d, %s %016llx (%.17g); model %d, %s %016llx (%.17g)",
             name, result, written ? "wrote" : "left", static_cast<unsigned long long>(bits),
             value, expected.result, expected.written ? "wrote" : "left",
             static_cast<unsigned long long>(DoubleBits(expected.value)), expected.value);
}

void CheckAllControls(InternalsPlugin& plugin, const ModelPose& pose, bool active,
                      bool clientLoaded) {
  for (const char* name : kModelControlNames) {
    CheckReadControl(plugin, name, ModelReadControl(pose, active, clientLoaded, name));
  }
}
