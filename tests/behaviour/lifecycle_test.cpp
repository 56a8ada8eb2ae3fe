// The module's exports and the plugin object's life from creation to destruction.
#include <cstring>

#include "plugin_fixture.h"

namespace {

TEST_F(PluginTest, ExportsNameTypeAndVersion) {
  const char* name = host.Name();
  EXPECT_STREQ(name, "TrackIR - 2012.02.27");
  // `EXPECT_STREQ` above compares characters; this compares addresses, so a second call that built
  // an equal text elsewhere would fail.
  EXPECT_EQ(host.Name(), name) << "the same text on every call";
  EXPECT_EQ(host.Type(), 3);
  EXPECT_EQ(host.Version(), 1);
}

// The fixture's `NewPlugin` is not used here, so nothing is destroyed again at tear-down.
TEST_F(PluginTest, DestroyingNullDoesNothing) {
  PointRegistryAt();  // a client to call and a library to load, were null taken for an object
  host.Destroy(nullptr);
  EXPECT_TRUE(client().Calls().empty());
  EXPECT_EQ(host.ClientLoadsHeld(), 0);
}

TEST_F(PluginTest, FreshObjectAnswersDefaultsAndHasNoInputs) {
  PointRegistryAt();
  PluginHandle plugin = NewPlugin();
  EXPECT_FALSE(host.ProvidesInputs(plugin));
  EXPECT_TRUE(host.WantsViewInfo(plugin));
  EXPECT_FALSE(host.HostQueryA(plugin));
  EXPECT_FALSE(host.HostQueryB(plugin));
  EXPECT_FALSE(host.HostQueryC(plugin));
  EXPECT_EQ(host.HostIntegerQuery(plugin), 0);
  host.HostNotices(plugin);
  host.UpdateInputs(plugin, 0.0);
  // A value that no control would answer here, so the check after the read shows that a refused
  // read leaves the caller's variable untouched.
  double value = 42.0;
  EXPECT_FALSE(host.ReadControl(plugin, "Camera_YawLeft", value));
  EXPECT_EQ(value, 42.0);
  EXPECT_TRUE(client().Calls().empty()) << "nothing reaches the client before BeginPlugin";
}

TEST_F(PluginTest, EachCreateMakesAnIndependentObject) {
  PluginHandle first = TrackingPlugin();
  PluginHandle second = NewPlugin();
  EXPECT_NE(first, second);
  EXPECT_FALSE(host.ProvidesInputs(second));
  DestroyPlugin(second);
  Deliver(first, Frame(0, 1, 0, 0, 12287.0f));
  double value = 0;
  EXPECT_TRUE(host.ReadControl(first, "Camera_YawLeft", value));
  EXPECT_EQ(value, 1.0);
}

TEST_F(PluginTest, ActivePhaseSetBeforeStartUpIsKept) {
  PointRegistryAt();
  PluginHandle plugin = NewPlugin();
  // The last of these three calls decides the phase. `BeginPlugin` must leave it alone, or the
  // read below would be refused and 42.0 would remain.
  host.EnterActive(plugin);
  host.ExitActive(plugin);
  host.EnterActive(plugin);
  host.BeginPlugin(plugin);
  double value = 42.0;
  EXPECT_TRUE(host.ReadControl(plugin, "Camera_YawLeft", value));
  EXPECT_EQ(value, 0.0);
}

TEST_F(PluginTest, EnablingAndDisablingInputsChangesNothing) {
  PluginHandle plugin = TrackingPlugin();
  host.DisableInputs(plugin);
  Deliver(plugin, Frame(0, 1, 0, 0, 12287.0f));
  double value = 0;
  EXPECT_TRUE(host.ReadControl(plugin, "Camera_YawLeft", value));
  EXPECT_EQ(value, 1.0);
  host.EnableInputs(plugin);
  host.DisableInputs(plugin);
  EXPECT_TRUE(host.ProvidesInputs(plugin));
  EXPECT_EQ(CalledEntries(), std::vector<int>{SIM_NP_GetData});
}

TEST_F(PluginTest, SecondStartUpThatFailsKeepsInputsButResetsPoseAndEntryPoints) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 0, 0, 12287.0f));
  host.RemoveClientKey();
  host.BeginPlugin(plugin);
  EXPECT_TRUE(host.ProvidesInputs(plugin)) << "nothing clears a successful load";
  double value = 42.0;
  EXPECT_TRUE(host.ReadControl(plugin, "Camera_YawLeft", value));
  EXPECT_EQ(value, 0.0) << "the pose was reset";
  client().ClearLog();
  Deliver(plugin, Frame(0, 2, 0, 0, 12287.0f));
  host.EndPlugin(plugin);
  EXPECT_TRUE(client().Calls().empty()) << "every entry point was reset";
  EXPECT_EQ(host.ClientLoadsHeld(), 0) << "the library of the first start-up is still released";
}

// Each start-up adds a load, but the object stores one handle, so `EndPlugin` releases one: the
// count goes 1, 2, 1.
TEST_F(PluginTest, SecondStartUpOverwritesTheLibraryHandleWithoutReleasingIt) {
  PluginHandle plugin = StartedPlugin();
  host.BeginPlugin(plugin);
  EXPECT_EQ(host.ClientLoadsHeld(), 2);
  host.EndPlugin(plugin);
  EXPECT_EQ(host.ClientLoadsHeld(), 1);
}

TEST_F(PluginTest, DestructionWithoutEndLeavesTheClientRunning) {
  PluginHandle plugin = TrackingPlugin();
  // Also takes the handle off the fixture's list, so tear-down does not destroy it a second time.
  DestroyPlugin(plugin);
  EXPECT_TRUE(client().Calls().empty()) << "destruction calls nothing in the client";
  EXPECT_EQ(host.ClientLoadsHeld(), 1) << "and does not release the library";
}

TEST_F(PluginTest, CallsAfterEndReachNoReleasedClient) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 0, 0, 12287.0f));
  host.EndPlugin(plugin);
  client().ClearLog();

  host.UpdateInputs(plugin, 0.0);
  host.UpdateViewInfo(plugin, TestWindow());
  host.EndPlugin(plugin);
  double value = 0;
  EXPECT_TRUE(host.ReadControl(plugin, "Camera_YawLeft", value)) << "answers come from the pose";
  EXPECT_EQ(value, 1.0);
  EXPECT_TRUE(client().Calls().empty());
  EXPECT_EQ(host.ClientLoadsHeld(), 0);
}

TEST_F(PluginTest, WholePathFromRegistryToCameraControl) {
  PointRegistryAt();
  PluginHandle plugin = NewPlugin();
  host.BeginPlugin(plugin);
  ASSERT_TRUE(host.ProvidesInputs(plugin));
  host.EnterActive(plugin);
  ASSERT_TRUE(host.WantsViewInfo(plugin));
  host.UpdateViewInfo(plugin, TestWindow());
  Deliver(plugin, Frame(0, 1, 0, -8191.0f, 0, 0, 0, -16383.0f));
  double up = 0, forward = 0;
  EXPECT_TRUE(host.ReadControl(plugin, "Camera_PitchUp", up));
  EXPECT_TRUE(host.ReadControl(plugin, "Camera_MoveForward", forward));
  EXPECT_EQ(up, 1.0);
  EXPECT_EQ(forward, 1.0);
  host.ExitActive(plugin);
  host.EndPlugin(plugin);
  EXPECT_EQ(CalledEntries().back(), SIM_NP_UnregisterWindowHandle);
  EXPECT_EQ(host.ClientLoadsHeld(), 0);
}

}  // namespace
