// A plugin under test with its surroundings: a fresh module, the registry pointing at a
// simulated client, and helpers that bring the plugin to the usual states.
#ifndef TESTS_BEHAVIOUR_PLUGIN_FIXTURE_H
#define TESTS_BEHAVIOUR_PLUGIN_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host_driver.h"
#include "tools/value_bits/value_bits.h"

// A window handle value for the plugin to pass on; the simulated client never uses it.
inline void* TestWindow() { return reinterpret_cast<void*>(std::uintptr_t{0x5eed0123}); }


// What the client's entry points return in the cases that run with each: 0, and codes a
// genuine client may give. The plugin examines no result, so every answer is the same.
constexpr int kClientResults[] = {0, 1, -1};

// A result as part of a test name: "returning_0", "returning_minus1".
inline std::string ClientResultName(int result) {
  return "returning_" + (result < 0 ? "minus" + std::to_string(-static_cast<long long>(result))
                                    : std::to_string(result));
}

// A frame record with its pose in the record's order; the bytes the plugin does not read
// are zero.
inline ClientFrame Frame(std::uint16_t status, std::uint16_t signature, float roll = 0,
                         float pitch = 0, float yaw = 0, float x = 0, float y = 0, float z = 0) {
  ClientFrame frame = {};
  frame.status = status;
  frame.frameSignature = signature;
  frame.roll = roll;
  frame.pitch = pitch;
  frame.yaw = yaw;
  frame.x = x;
  frame.y = y;
  frame.z = z;
  return frame;
}

class PluginTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (PluginHandle plugin : plugins_) host.Destroy(plugin);
  }

  // A variant's client, reset at its first use in each test (a client library may stay
  // loaded from one test to the next) and set to return the test's client result.
  SimClientRemote& client(const std::string& variant = "full") {
    SimClientRemote& remote = host.Client(variant);
    if (resetVariants_.insert(variant).second) {
      remote.Reset();
      remote.SetResult(clientResult_);
    }
    return remote;
  }

  // What every entry point of each client returns from now on in this test.
  void ReturnFromEveryEntryPoint(int result) {
    clientResult_ = result;
    for (const std::string& variant : resetVariants_) host.Client(variant).SetResult(result);
  }

  // Stores the variant's folder in the registry, with a terminator.
  void PointRegistryAt(const std::string& variant = "full") {
    client(variant);
    host.SetClientPathValue(host.ClientFolder(variant) + std::string(1, '\0'));
  }

  // Created through the export; destroyed when the test ends unless DestroyPlugin ran.
  PluginHandle NewPlugin() {
    plugins_.push_back(host.Create());
    return plugins_.back();
  }

  void DestroyPlugin(PluginHandle plugin) {
    plugins_.erase(std::find(plugins_.begin(), plugins_.end(), plugin));
    host.Destroy(plugin);
  }

  // Created and started, with the registry pointing at the variant.
  PluginHandle StartedPlugin(const std::string& variant = "full") {
    PointRegistryAt(variant);
    PluginHandle plugin = NewPlugin();
    host.BeginPlugin(plugin);
    return plugin;
  }

  // Started, active, and tracking a window; the client's log is cleared afterwards.
  PluginHandle TrackingPlugin(const std::string& variant = "full") {
    PluginHandle plugin = StartedPlugin(variant);
    host.EnterActive(plugin);
    host.UpdateViewInfo(plugin, TestWindow());
    client(variant).ClearLog();
    return plugin;
  }

  // Sets the frame the client delivers and runs one input update.
  void Deliver(PluginHandle plugin, const ClientFrame& frame, const std::string& variant = "full") {
    client(variant).SetFrame(frame);
    host.UpdateInputs(plugin, 1.0 / 60.0);
  }

  // The entry points the client was called at, in order.
  std::vector<int> CalledEntries(const std::string& variant = "full") {
    std::vector<int> entries;
    for (const SimCall& call : client(variant).Calls()) entries.push_back(call.entry);
    return entries;
  }

  HostDriver host;

 private:
  std::vector<PluginHandle> plugins_;
  std::set<std::string> resetVariants_;
  int clientResult_ = 0;
};

#endif
