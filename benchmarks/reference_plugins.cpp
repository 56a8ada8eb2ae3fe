/*
 * Builds the plugins that serve as yardsticks, each made with new and owned by the caller. The
 * straightforward one loads the client in BeginPlugin, turns client frames into a pose in
 * UpdateInputs and answers from that pose in ReadControl. The floors touch no client.
 */
#include "benchmarks/reference_plugins.h"

#include "benchmarks/straightforward_controls.h"
#include "plugin/build_handshake_record.h"
#include "pose/pose_sampling.h"
#include "tracker_client/client_loader.h"
#include "tracker_client/record_handshake.h"
#include "tracker_client/tracking.h"

namespace {

class OnePassFloor final : public InternalsPluginV01 {
 public:
  bool ReadControl(const char* name, double& /*value*/) override {
    // Volatile, so each byte is loaded once, one at a time, and the loop is never
    // widened or replaced by a library scan.
    const volatile char* end = name;
    while (*end != '\0') ++end;
    // True for a nonempty name, but value is left unwritten, so the result says nothing about a
    // control.
    return end != name;
  }
};

class StraightforwardPlugin final : public InternalsPluginV01 {
 public:
  void BeginPlugin() override {
    LoadClient(ExpectedHandshake(kBuildHandshakeRecord), clientModule, entryPoints);
  }
  void EndPlugin() override { StopTracking(clientModule, entryPoints); }
  void UpdateInputs(double /*elapsedTime*/) override {
    ClientFrame frame;
    // When no frame can be read the pose stays as it was, and queries repeat the previous answer.
    if (ReadClientFrame(entryPoints, frame)) ApplyFrame(frame, sampling, pose);
  }
  bool ReadControl(const char* name, double& value) override {
    return StraightforwardAnswer(pose, name, value);
  }

 private:
  HMODULE clientModule = nullptr;
  ClientEntryPoints entryPoints = {};
  HeadPose pose = {};
  SamplingState sampling = {0, 0};
};

}  // namespace

InternalsPlugin* CreateDispatchFloor() { return new InternalsPluginV01(); }

InternalsPlugin* CreateOnePassFloor() { return new OnePassFloor(); }

InternalsPlugin* CreateStraightforwardPlugin() { return new StraightforwardPlugin(); }
