// The plugin allocates its object and nothing else: counted over whole lifecycles with
// clients that load, fail or lack entry points, and call by call in the frame loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "counting_allocator.h"
#include "host_driver.h"
#include "sim_frames.h"

namespace {

void* TestWindow() { return reinterpret_cast<void*>(std::uintptr_t{0x5eed0123}); }

const char* const kQueriedNames[] = {
    "Camera_YawLeft",
    "Camera_YawRight",
    "Camera_PitchUp",
    "Camera_PitchDown",
    "Camera_RollLeft",
    "Camera_RollRight",
    "Camera_MoveForward",
    "Camera_MoveBackward",
    "Camera_MoveLeft",
    "Camera_MoveRight",
    "Camera_MoveUp",
    "Camera_MoveDown",
    "camera_yawleft",
    "CAMERA_YAWLEFT",
    "Camera_yAWlEFT",
    "Camera_movedown",
    "Camera_Zoom",
    "Camera_YawLeftX",
    "Cam",
    "",
    nullptr,
};

// Where the registry sends the plugin; an empty variant leaves the value out.
struct ClientSetup {
  const char* label;
  const char* variant;
};

const ClientSetup kClientSetups[] = {
    {"a full client", "full"},
    {"no registry value", ""},
    {"a client without NP_GetData", "without_NP_GetData"},
    {"a client without NP_RegisterWindowHandle", "without_NP_RegisterWindowHandle"},
};

void PrintTo(const ClientSetup& setup, std::ostream* out) { *out << setup.label; }

class AllocationTest : public ::testing::TestWithParam<ClientSetup> {
 protected:
  void SetUp() override {
    if (AllocatorTakenOverByValgrind())
      GTEST_SKIP() << "valgrind has replaced the counted allocator";
    const std::string variant = GetParam().variant;
    if (variant.empty()) return;
    SimClientRemote& client = host.Client(variant);
    client.Reset();
    client.SetFrame(SimFrameAwayFromZero());
    client.SetAutoAdvance(true);
    host.SetClientPathValue(host.ClientFolder(variant) + std::string(1, '\0'));
  }

  // Every operation of a frame: an input update and every query.
  void RunFrame(PluginHandle plugin) {
    host.UpdateInputs(plugin, 1.0 / 60.0);
    for (const char* name : kQueriedNames) {
      double value = 0.0;
      host.ReadControl(plugin, name, value);
    }
  }

  HostDriver host;
};

TEST_P(AllocationTest, TheWholeLifecycleAllocatesOnlyThePluginObject) {
  PluginHandle plugin = nullptr;
  const AllocationCounts creation = CountDuring([&] { plugin = host.Create(); });
  const AllocationCounts life = CountDuring([&] {
    host.BeginPlugin(plugin);
    host.WantsViewInfo(plugin);
    host.UpdateViewInfo(plugin, nullptr);
    host.UpdateViewInfo(plugin, TestWindow());
    host.ProvidesInputs(plugin);
    host.EnableInputs(plugin);
    host.EnterActive(plugin);
    for (int frame = 0; frame < 100; ++frame) RunFrame(plugin);
    host.ExitActive(plugin);
    host.DisableInputs(plugin);
    host.HostNotices(plugin);
    host.EndPlugin(plugin);
  });
  const AllocationCounts destruction = CountDuring([&] { host.Destroy(plugin); });

  EXPECT_EQ(creation.allocations, 1);
  EXPECT_EQ(creation.releases, 0);
  EXPECT_EQ(life.allocations, 0) << "besides " << life.platformAllocations
                                 << " inside Windows calls";
  EXPECT_EQ(life.releases, 0);
  EXPECT_EQ(destruction.allocations, 0);
  EXPECT_EQ(destruction.releases, 1);
  // The stand-in's allocations are kept apart only when its calls come through the
  // program's forwarders; every start-up at least opens the registry key.
  EXPECT_GT(life.platformCalls, 0);
  RecordProperty("allocations_inside_windows_calls", static_cast<int>(life.platformAllocations));
}

TEST_P(AllocationTest, FrameOperationsAllocateNothingAtAll) {
  PluginHandle plugin = host.Create();
  host.BeginPlugin(plugin);
  host.EnterActive(plugin);

  // The first handle starts tracking; later views change nothing.
  for (void* window : {static_cast<void*>(nullptr), TestWindow(), TestWindow()}) {
    const AllocationCounts view = CountDuring([&] { host.UpdateViewInfo(plugin, window); });
    EXPECT_EQ(view.allocations + view.platformAllocations, 0) << "view with window " << window;
    EXPECT_EQ(view.releases, 0);
  }
  for (int frame = 0; frame < 100; ++frame) {
    const AllocationCounts update = CountDuring([&] { host.UpdateInputs(plugin, 1.0 / 60.0); });
    ASSERT_EQ(update.allocations + update.platformAllocations + update.releases, 0)
        << "frame " << frame;
    for (const char* name : kQueriedNames) {
      double value = 0.0;
      const AllocationCounts query = CountDuring([&] { host.ReadControl(plugin, name, value); });
      ASSERT_EQ(query.allocations + query.platformAllocations + query.releases, 0)
          << (name != nullptr ? name : "a null name");
    }
  }
  host.ExitActive(plugin);
  host.EndPlugin(plugin);
  host.Destroy(plugin);
}

INSTANTIATE_TEST_SUITE_P(Clients, AllocationTest, ::testing::ValuesIn(kClientSetups),
                         [](const ::testing::TestParamInfo<ClientSetup>& info) {
                           std::string name;
                           for (const char* c = info.param.label; *c != '\0'; ++c) {
                             if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) name += *c;
                           }
                           return name;
                         });

// The count itself: a program's own allocations are seen, and no more than once.
TEST(CountingAllocator, SeesEachAllocationOnce) {
  if (AllocatorTakenOverByValgrind()) GTEST_SKIP() << "valgrind has replaced the counted allocator";
  const AllocationCounts counted = CountDuring([] {
    // Through volatile pointers, so that the compiler cannot leave the pairs out.
    int* volatile object = new int(1);
    delete object;
    void* volatile block = std::malloc(8);
    std::free(block);
    block = std::calloc(2, 8);
    block = std::realloc(block, 64);
    std::free(block);
  });
  EXPECT_EQ(counted.allocations, 4);
  EXPECT_EQ(counted.releases, 3);
}

}  // namespace
