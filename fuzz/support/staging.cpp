#include "support/staging.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/win32_standin/win32_standin_control.h"
#include "support/fuzz_check.h"

const char kClientLocationKey[] = "Software\\NaturalPoint\\NATURALPOINT\\NPClient Location";
const char kClientLocationValue[] = "Path";

void PointRegistryAt(const std::string& folder) {
  StandinRegistryClear();
  StandinRegistrySetValue(kClientLocationKey, kClientLocationValue, REG_SZ, folder.c_str(),
                          static_cast<DWORD>(folder.size() + 1));
}

InternalsPlugin& PluginBehind(PluginObject* handle) {
  return *static_cast<InternalsPlugin*>(handle);
}

ViewInfo ViewInfoWithWindow(std::uintptr_t window) {
  ViewInfo info;
  std::memset(info.hostFields, 0xA5, sizeof info.hostFields);
  info.windowHandle = reinterpret_cast<HWND>(window);
  return info;
}

LoadedSampler::LoadedSampler() : handle_(CreatePluginObject()) {
  PointRegistryAt(FullSimClient().folder);
  plugin().BeginPlugin();
  plugin().UpdateViewInfo(ViewInfoWithWindow(0x5A3F));
  plugin().EnterActive();
  FUZZ_CHECK(plugin().ProvidesInputs(), "the full simulated client did not load");
  FullSimClient().setLogging(0);
}

LoadedSampler::~LoadedSampler() {
  plugin().EndPlugin();
  DestroyPluginObject(handle_);
}

ClientFrame ClientFrameFrom(const ModelFrame& frame) {
  ClientFrame sim = {};
  sim.status = frame.status;
  sim.frameSignature = frame.signature;
  sim.roll = frame.values.axis[kRoll];
  sim.pitch = frame.values.axis[kPitch];
  sim.yaw = frame.values.axis[kYaw];
  sim.x = frame.values.axis[kX];
  sim.y = frame.values.axis[kY];
  sim.z = frame.values.axis[kZ];
  return sim;
}

void LoadedSampler::Deliver(const ModelFrame& frame) {
  const ClientFrame sim = ClientFrameFrom(frame);
  FullSimClient().setFrame(&sim);
  plugin().UpdateInputs(0.016);
}

void LoadedSampler::Settle(std::uint16_t signature, SamplingModel& model, ModelPose& pose) {
  ModelFrame frame;
  frame.status = 1;
  frame.signature = static_cast<std::uint16_t>(signature ^ 1u);
  Deliver(frame);
  frame.status = 0;
  frame.signature = signature;
  Deliver(frame);
  model.Settle(signature);
  pose = ModelPose{};
}

namespace {

const std::uint32_t kSpecialBits[] = {
    0x00000000u, 0x80000000u,                            // +0, -0
    0x00000001u, 0x80000001u, 0x007FFFFFu, 0x807FFFFFu,  // smallest and largest subnormals
    0x00800000u, 0x80800000u,                            // smallest normals
    0x7F800000u, 0xFF800000u,                            // infinities
    0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0x7FBFFFFFu,  // quiet and signalling NaNs
    0x7F7FFFFFu, 0xFF7FFFFFu, 0x6C000000u, 0xEC000000u,  // huge
    0x463FFC00u, 0xC63FFC00u,                            // +-12287
    0x45FFF800u, 0xC5FFF800u,                            // +-8191
    0x45EA6000u, 0xC5EA6000u,                            // +-7500
    0x467FFC00u, 0xC67FFC00u,                            // +-16383
    0x3F800000u, 0xBF800000u,                            // +-1
};
constexpr std::size_t kSpecialCount = sizeof kSpecialBits / sizeof kSpecialBits[0];

}  // namespace

float TakePoseValue(ByteReader& input) {
  const std::uint8_t selector = input.Byte();
  if (selector < kSpecialCount) return FloatFromBits(kSpecialBits[selector]);
  return FloatFromBits(input.Take<std::uint32_t>());
}


std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  FUZZ_CHECK(file.good(), "cannot read %s", path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
