// Starting the tracker when the host first gives a window, and stopping it at the end.
#include <tuple>

#include "client_build_constants.h"
#include "plugin_fixture.h"
#include "tracker_client/client_constants.h"

namespace {

using Entries = std::vector<int>;

// The expected log of a complete start, compared in order. Both lists are built at run time and
// copied into `kSequenceCases`, so they must stay above that table in this file.
const Entries kFullStart = {SIM_NP_RegisterWindowHandle, SIM_NP_RegisterProgramProfileID,
                            SIM_NP_QueryVersion,         SIM_NP_RequestData,
                            SIM_NP_StopCursor,           SIM_NP_StartDataTransmission};
const Entries kFullStop = {SIM_NP_StopDataTransmission, SIM_NP_UnregisterWindowHandle};

class Tracking : public PluginTest {
 protected:
  // Started and active, with the log cleared, but no window given yet.
  PluginHandle ReadyPlugin(const std::string& variant = "full") {
    PluginHandle plugin = StartedPlugin(variant);
    host.EnterActive(plugin);
    // Removes the `NP_GetSignature` call that start-up logged, so a test can compare the log with
    // `kFullStart` or `kFullStop` directly.
    client(variant).ClearLog();
    return plugin;
  }
};

TEST_F(Tracking, FirstWindowStartsTheWholeSequenceWithItsArguments) {
  PluginHandle plugin = ReadyPlugin();
  host.UpdateViewInfo(plugin, TestWindow());
  const std::vector<SimCall> calls = client().Calls();
  // Must be an ASSERT: the indexes below rely on six calls in this order, where 0 is the window, 1
  // the profile id and 3 `NP_RequestData`.
  ASSERT_EQ(CalledEntries(), kFullStart);
  EXPECT_EQ(calls[0].argument, reinterpret_cast<std::uintptr_t>(TestWindow()));
  EXPECT_EQ(calls[1].argument, CLIENT_PROFILE_ID_VALUE) << "the configured profile id";
  EXPECT_EQ(calls[3].argument, 6u);
}

TEST_F(Tracking, LaterWindowsMakeNoClientCall) {
  PluginHandle plugin = ReadyPlugin();
  host.UpdateViewInfo(plugin, TestWindow());
  client().ClearLog();
  host.UpdateViewInfo(plugin, TestWindow());
  // Once a real window is stored, a different one is not registered either, and null does not
  // bring the plugin back to waiting for a first window.
  host.UpdateViewInfo(plugin, reinterpret_cast<void*>(std::uintptr_t{0x77}));
  host.UpdateViewInfo(plugin, nullptr);
  EXPECT_TRUE(client().Calls().empty());
}

// A stored null looks the same as no window yet, so each null runs the whole sequence again. The
// first real window runs it a third time and the fourth call adds nothing: 3 rounds of 6 calls,
// starting at indexes 0, 6 and 12.
TEST_F(Tracking, NullWindowStartsAgainUntilARealOneArrives) {
  PluginHandle plugin = ReadyPlugin();
  host.UpdateViewInfo(plugin, nullptr);
  host.UpdateViewInfo(plugin, nullptr);
  host.UpdateViewInfo(plugin, TestWindow());
  host.UpdateViewInfo(plugin, TestWindow());
  const std::vector<SimCall> calls = client().Calls();
  ASSERT_EQ(calls.size(), 3 * kFullStart.size());
  const std::uint64_t registered[] = {0, 0, reinterpret_cast<std::uintptr_t>(TestWindow())};
  for (std::size_t round = 0; round < 3; ++round) {
    EXPECT_EQ(calls[round * kFullStart.size()].entry, SIM_NP_RegisterWindowHandle);
    EXPECT_EQ(calls[round * kFullStart.size()].argument, registered[round]);
  }
}

TEST_F(Tracking, WindowStartsTrackingWhileInactiveToo) {
  PluginHandle plugin = StartedPlugin();
  // This test skips `ReadyPlugin` because that would enter the active phase, so it clears the
  // signature call itself.
  client().ClearLog();
  host.UpdateViewInfo(plugin, TestWindow());
  EXPECT_EQ(CalledEntries(), kFullStart);
}

TEST_F(Tracking, WindowWithoutAClientCallsNothingAndIsNeverRetried) {
  PluginHandle plugin = NewPlugin();
  host.BeginPlugin(plugin);  // no registry value: no client
  // The window is stored although there is no client to call, and that is what blocks the start
  // after the second `BeginPlugin`. The one logged call comes from that second start-up verifying
  // the client.
  host.UpdateViewInfo(plugin, TestWindow());
  PointRegistryAt();
  host.BeginPlugin(plugin);  // now loaded, but the stored window blocks a new start
  host.UpdateViewInfo(plugin, TestWindow());
  EXPECT_EQ(CalledEntries(), Entries{SIM_NP_GetSignature});
}

// `variant` names the client folder and also becomes part of the test name, so it must be unique
// in the table and hold only letters, digits and underscores.
struct SequenceCase {
  const char* variant;
  Entries start;
  Entries stop;
};

// A missing `NP_RegisterWindowHandle`, `NP_RegisterProgramProfileID` or `NP_RequestData` ends the
// start at that step, so the log holds just the calls before it. A missing `NP_QueryVersion` or
// `NP_StopCursor` is passed over and the later steps still run. The stop does not depend on how
// far the start came: its two calls are made, or skipped, independently.
const SequenceCase kSequenceCases[] = {
    {"full", kFullStart, kFullStop},
    {"without_NP_RegisterWindowHandle", {}, kFullStop},
    {"without_NP_RegisterProgramProfileID", {SIM_NP_RegisterWindowHandle}, kFullStop},
    {"without_NP_QueryVersion",
     {SIM_NP_RegisterWindowHandle, SIM_NP_RegisterProgramProfileID, SIM_NP_RequestData,
      SIM_NP_StopCursor, SIM_NP_StartDataTransmission},
     kFullStop},
    {"without_NP_RequestData",
     {SIM_NP_RegisterWindowHandle, SIM_NP_RegisterProgramProfileID, SIM_NP_QueryVersion},
     kFullStop},
    {"without_NP_StopCursor",
     {SIM_NP_RegisterWindowHandle, SIM_NP_RegisterProgramProfileID, SIM_NP_QueryVersion,
      SIM_NP_RequestData, SIM_NP_StartDataTransmission},
     kFullStop},
    {"without_NP_StartDataTransmission",
     {SIM_NP_RegisterWindowHandle, SIM_NP_RegisterProgramProfileID, SIM_NP_QueryVersion,
      SIM_NP_RequestData, SIM_NP_StopCursor},
     kFullStop},
    {"without_NP_StopDataTransmission", kFullStart, {SIM_NP_UnregisterWindowHandle}},
    {"without_NP_UnregisterWindowHandle", kFullStart, {SIM_NP_StopDataTransmission}},
    {"without_NP_GetData", kFullStart, kFullStop},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// `SequenceCase`.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.variant; }

// Each variant runs with every client result: no result stops or changes a sequence.
class TrackingSequence : public Tracking,
                         public ::testing::WithParamInterface<std::tuple<SequenceCase, int>> {
 protected:
  // No client has been used yet, so this only stores the result; `client()` applies it after
  // resetting the variant at its first use.
  void SetUp() override { ReturnFromEveryEntryPoint(std::get<1>(GetParam())); }
};

TEST_P(TrackingSequence, SkipsMissingOptionalStepsAndEndsAtARequiredOne) {
  const SequenceCase& c = std::get<0>(GetParam());
  PluginHandle plugin = ReadyPlugin(c.variant);
  // A missing tracking entry point does not make the load fail; it shows only in the sequences
  // below.
  ASSERT_TRUE(host.ProvidesInputs(plugin));
  host.UpdateViewInfo(plugin, TestWindow());
  EXPECT_EQ(CalledEntries(c.variant), c.start);

  client(c.variant).ClearLog();
  host.EndPlugin(plugin);
  EXPECT_EQ(CalledEntries(c.variant), c.stop);
  EXPECT_EQ(host.ClientLoadsHeld(), 0);
}

// Ten variants with three results give 30 tests, with names such as `full_returning_minus1`.
INSTANTIATE_TEST_SUITE_P(
    Variants, TrackingSequence,
    ::testing::Combine(::testing::ValuesIn(kSequenceCases), ::testing::ValuesIn(kClientResults)),
    [](const ::testing::TestParamInfo<std::tuple<SequenceCase, int>>& info) {
      return std::string(std::get<0>(info.param).variant) + "_" +
             ClientResultName(std::get<1>(info.param));
    });

// `EndPlugin` does not look at whether a window was ever given: with the entry points bound, both
// stop calls are made.
TEST_F(Tracking, StopRunsEvenWhenTrackingNeverStarted) {
  PluginHandle plugin = ReadyPlugin();
  host.EndPlugin(plugin);
  EXPECT_EQ(CalledEntries(), kFullStop);
  EXPECT_EQ(host.ClientLoadsHeld(), 0);
}

// The registry points at a working client, yet without `BeginPlugin` no entry point is bound and
// no library is held, so there is nothing to call or release.
TEST_F(Tracking, EndOfANeverStartedObjectCallsAndReleasesNothing) {
  PointRegistryAt();
  PluginHandle plugin = NewPlugin();
  host.EndPlugin(plugin);
  EXPECT_TRUE(client().Calls().empty());
  EXPECT_EQ(host.ClientLoadsHeld(), 0);
}

TEST_F(Tracking, EndAfterFailedVerificationCallsNothingAndReleasesTheLibrary) {
  // Setting the texts before the start works because `client()` resets a variant only at its first
  // use in a test; the calls inside `ReadyPlugin` leave them in place.
  client().SetSignatureTexts("wrong", "texts");
  PluginHandle plugin = ReadyPlugin();
  // Failed verification keeps the library loaded until `EndPlugin`.
  EXPECT_EQ(host.ClientLoadsHeld(), 1);
  host.EndPlugin(plugin);
  EXPECT_TRUE(client().Calls().empty());
  EXPECT_EQ(host.ClientLoadsHeld(), 0);
}

}  // namespace
