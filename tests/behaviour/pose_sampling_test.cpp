// Sampling one frame per input update: new frames, the hold of repeated frames, statuses,
// and the state that all plugin objects of the module share.
#include "plugin_fixture.h"

namespace {

// Every case runs with each client result: sampling never looks at what NP_GetData returns.
class PoseSampling : public PluginTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { ReturnFromEveryEntryPoint(GetParam()); }

  double YawLeft(PluginHandle plugin) {
    double value = -1.0;
    EXPECT_TRUE(host.ReadControl(plugin, "Camera_YawLeft", value));
    return value;
  }

  int GetDataCalls() {
    int count = 0;
    for (int entry : CalledEntries()) count += entry == SIM_NP_GetData;
    return count;
  }
};

constexpr float kFullYaw = 12287.0f;  // answers exactly 1.0 for Camera_YawLeft

TEST_P(PoseSampling, NewFrameReplacesThePoseWithEverySixValues) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 12287.0f, 7500.0f, kFullYaw, -16383.0f, 16383.0f, 16383.0f));
  const struct {
    const char* name;
    double value;
  } expected[] = {{"Camera_PitchDown", 1.0}, {"Camera_YawLeft", 1.0},  {"Camera_RollRight", 1.0},
                  {"Camera_MoveRight", 1.0}, {"Camera_MoveUp", 1.0},   {"Camera_MoveBackward", 1.0}};
  for (const auto& e : expected) {
    double value = 0;
    EXPECT_TRUE(host.ReadControl(plugin, e.name, value)) << e.name;
    EXPECT_EQ(value, e.value) << e.name;
  }
  EXPECT_EQ(GetDataCalls(), 1);
}

TEST_P(PoseSampling, FirstSampleAfterLoadWithSignatureZeroCountsAsARepeat) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 0, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 0.0);
  Deliver(plugin, Frame(0, 1, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 1.0);
}

// The signature uses its upper byte, so a repeat is seen only if all 16 bits are kept.
TEST_P(PoseSampling, RepeatedFrameHoldsForSixtyUpdatesThenZeroes) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 0x0107, 0, 0, kFullYaw));
  for (int repeat = 1; repeat <= 60; ++repeat) {
    Deliver(plugin, Frame(0, 0x0107, 0, 0, 5.0f));  // a repeat's own values are never taken
    ASSERT_EQ(YawLeft(plugin), 1.0) << "repeat " << repeat;
  }
  Deliver(plugin, Frame(0, 0x0107, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 0.0) << "the 61st repeat zeroes";
  double forward = 0.0;
  host.ReadControl(plugin, "Camera_MoveForward", forward);
  EXPECT_EQ(DoubleBits(forward), DoubleBits(-0.0)) << "the pose is zeroed to +0, which forward answers as -0";
  for (int repeat = 0; repeat < 100; ++repeat) Deliver(plugin, Frame(0, 0x0107, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 0.0);

  Deliver(plugin, Frame(0, 8, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 1.0) << "a new signature restores at once";
  for (int repeat = 0; repeat < 60; ++repeat) Deliver(plugin, Frame(0, 8));
  EXPECT_EQ(YawLeft(plugin), 1.0) << "and restarts the hold";
}

TEST_P(PoseSampling, SignaturesCompareForEqualityOnly) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 0xffff, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 1.0);
  Deliver(plugin, Frame(0, 3, 0, 0, 0.0f));  // a smaller signature is new all the same
  EXPECT_EQ(YawLeft(plugin), 0.0);
}

TEST_P(PoseSampling, NonzeroStatusZeroesAtOnceAndOnlyANewSignatureRestores) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 0, 0, kFullYaw));
  Deliver(plugin, Frame(2, 2, 0, 0, kFullYaw));  // new signature, nonzero status
  EXPECT_EQ(YawLeft(plugin), 0.0);
  Deliver(plugin, Frame(0, 2, 0, 0, kFullYaw));  // same signature: a repeat of a zeroed pose
  EXPECT_EQ(YawLeft(plugin), 0.0);
  Deliver(plugin, Frame(0, 3, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 1.0);
  Deliver(plugin, Frame(1, 3, 0, 0, kFullYaw));  // nonzero status, repeated signature
  EXPECT_EQ(YawLeft(plugin), 0.0) << "a nonzero status zeroes whatever the signature";
}

TEST_P(PoseSampling, StaleCountSurvivesANonzeroStatus) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 0, 0, kFullYaw));
  for (int repeat = 0; repeat < 61; ++repeat) Deliver(plugin, Frame(0, 1));
  Deliver(plugin, Frame(1, 9));                 // nonzero status, new signature
  Deliver(plugin, Frame(0, 9, 0, 0, kFullYaw));    // zero status, same signature: no new hold
  EXPECT_EQ(YawLeft(plugin), 0.0);
  Deliver(plugin, Frame(0, 10, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 1.0);
}

TEST_P(PoseSampling, InactivePluginMakesNoClientCallAndKeepsItsPose) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 1, 0, 0, kFullYaw));
  host.ExitActive(plugin);
  client().ClearLog();
  Deliver(plugin, Frame(1, 2));
  EXPECT_EQ(GetDataCalls(), 0);
  host.EnterActive(plugin);
  EXPECT_EQ(YawLeft(plugin), 1.0) << "the pose is not cleared when the active phase ends";
}

TEST_P(PoseSampling, NoSamplingWithoutAWindowHandle) {
  PluginHandle plugin = StartedPlugin();
  host.EnterActive(plugin);
  host.UpdateViewInfo(plugin, nullptr);
  client().ClearLog();
  Deliver(plugin, Frame(0, 1, 0, 0, kFullYaw));
  EXPECT_EQ(GetDataCalls(), 0);
  EXPECT_EQ(YawLeft(plugin), 0.0);
}

TEST_P(PoseSampling, EveryUpdateMakesExactlyOneClientCall) {
  PluginHandle plugin = TrackingPlugin();
  for (int update = 0; update < 5; ++update) {
    Deliver(plugin, Frame(0, static_cast<std::uint16_t>(update + 1), 0, 0, kFullYaw));
  }
  EXPECT_EQ(CalledEntries(), std::vector<int>(5, SIM_NP_GetData));
}

TEST_P(PoseSampling, AllObjectsShareTheSamplingState) {
  PluginHandle first = TrackingPlugin();
  Deliver(first, Frame(0, 3, 0, 0, kFullYaw));

  PluginHandle second = TrackingPlugin();
  Deliver(second, Frame(0, 3, 0, 0, kFullYaw));  // a repeat of what the first object saw
  EXPECT_EQ(YawLeft(second), 0.0);
  Deliver(second, Frame(0, 4, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(second), 1.0);
}

// The pair belongs to the module: another object's start and end leave it as it was, so
// the first object's held frame still counts its repeats.
TEST_P(PoseSampling, AnotherObjectsStartAndEndLeaveTheSamplingStateAlone) {
  PluginHandle first = TrackingPlugin();
  Deliver(first, Frame(0, 5, 0, 0, kFullYaw));
  for (int repeat = 1; repeat < 60; ++repeat) Deliver(first, Frame(0, 5));

  PluginHandle second = TrackingPlugin();
  host.EndPlugin(second);

  Deliver(first, Frame(0, 5, 0, 0, 5.0f));  // the 60th repeat; as a new frame it would answer 5/12287
  EXPECT_EQ(YawLeft(first), 1.0) << "the stored signature survives";
  Deliver(first, Frame(0, 5, 0, 0, kFullYaw));  // the 61st
  EXPECT_EQ(YawLeft(first), 0.0) << "the repeat count survives";
}

// A nonzero status that another object receives with the held frame's signature leaves the
// count where the first object's repeats took it.
TEST_P(PoseSampling, AnotherObjectsNonzeroStatusLeavesTheRepeatCountAlone) {
  PluginHandle first = TrackingPlugin();
  PluginHandle second = TrackingPlugin();
  Deliver(first, Frame(0, 5, 0, 0, kFullYaw));
  for (int repeat = 0; repeat < 60; ++repeat) Deliver(first, Frame(0, 5));
  ASSERT_EQ(YawLeft(first), 1.0) << "sixty repeats still hold";

  Deliver(second, Frame(1, 5));
  EXPECT_EQ(YawLeft(second), 0.0);
  Deliver(first, Frame(0, 5, 0, 0, kFullYaw));  // the 61st repeat of the count: no new hold
  EXPECT_EQ(YawLeft(first), 0.0);
}

TEST_P(PoseSampling, ReloadedModuleStartsFromZeroState) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 5, 0, 0, kFullYaw));
  host.EndPlugin(plugin);
  DestroyPlugin(plugin);
  host.ReloadModule();

  PluginHandle fresh = TrackingPlugin();
  Deliver(fresh, Frame(0, 5, 0, 0, kFullYaw));  // new again: the stored signature is back to 0
  EXPECT_EQ(YawLeft(fresh), 1.0);
}

TEST_P(PoseSampling, ClientWithoutGetDataLoadsAndNeverChangesThePose) {
  PluginHandle plugin = TrackingPlugin("without_NP_GetData");
  EXPECT_TRUE(host.ProvidesInputs(plugin));
  Deliver(plugin, Frame(0, 1, 0, 0, kFullYaw), "without_NP_GetData");
  EXPECT_EQ(YawLeft(plugin), 0.0);
  EXPECT_TRUE(client("without_NP_GetData").Calls().empty());
}

TEST_P(PoseSampling, ClientThatWritesNoFrameYieldsAZeroFrame) {
  PluginHandle plugin = TrackingPlugin();
  Deliver(plugin, Frame(0, 5, 0, 0, kFullYaw));
  client().SetFillRecords(false);
  // The buffer reads as status 0, signature 0: a new frame whose pose is all zero.
  Deliver(plugin, Frame(0, 6, 0, 0, kFullYaw));
  EXPECT_EQ(YawLeft(plugin), 0.0);
  double value = 42.0;
  EXPECT_TRUE(host.ReadControl(plugin, "Camera_MoveForward", value));
  EXPECT_EQ(DoubleBits(value), DoubleBits(-0.0));
}

INSTANTIATE_TEST_SUITE_P(ClientResults, PoseSampling, ::testing::ValuesIn(kClientResults),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return ClientResultName(info.param);
                         });

}  // namespace
