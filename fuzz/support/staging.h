// Staging the plugin's surroundings for a harness: the registry value that names the
// client's folder, the host's view record, a plugin object driven the way the host
// drives it, and pose values of every kind.
#ifndef FUZZ_SUPPORT_STAGING_H
#define FUZZ_SUPPORT_STAGING_H

#include <cstdint>
#include <string>

#include "tools/rules_model/control_model.h"
#include "tools/rules_model/sampling_model.h"
#include "plugin/plugin_exports.h"
#include "support/byte_reader.h"
#include "support/sim_clients.h"
#include "tools/value_bits/value_bits.h"

extern const char kClientLocationKey[];
extern const char kClientLocationValue[];

// A string value naming folder, with its terminator, in a registry holding nothing else.
void PointRegistryAt(const std::string& folder);

// The plugin object behind a handle that CreatePluginObject returned.
InternalsPlugin& PluginBehind(PluginObject* handle);

ViewInfo ViewInfoWithWindow(std::uintptr_t window);

// One plugin object whose client (the full simulated one) is loaded, whose tracking is
// started and which is active: the harnesses' way to get frames into a pose.
class LoadedSampler {
 public:
  LoadedSampler();
  ~LoadedSampler();
  LoadedSampler(const LoadedSampler&) = delete;
  LoadedSampler& operator=(const LoadedSampler&) = delete;
  InternalsPlugin& plugin() { return PluginBehind(handle_); }

  // Brings the process-wide sampling state to (signature, 0) with a zero pose, and
  // the model with it.
  void Settle(std::uint16_t signature, SamplingModel& model, ModelPose& pose);

  // Delivers frame through one update.
  void Deliver(const ModelFrame& frame);

 private:
  PluginObject* handle_;
};

ClientFrame ClientFrameFrom(const ModelFrame& frame);

// A pose value of any kind: a selector byte picks a special value (zeros, subnormals,
// NaNs, infinities, huge values, the scales' full ranges) or four raw bytes.
float TakePoseValue(ByteReader& input);

// The exact bytes of a file (the build's expected signature texts).
std::string FileBytes(const char* path);

#endif
