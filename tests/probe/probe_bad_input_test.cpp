// Bad input gets a clear message and a nonzero exit status, never a crash, and the
// probe runs nothing; help and the version are answered without running anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "probe_test_paths.h"
#include "probe_text_output.h"

namespace {

constexpr unsigned long kBadCommandLine = 2;
constexpr unsigned long kPluginUnusable = 3;

TEST(ProbeBadInputTest, EachIsRefusedWithItsReason) {
  const struct {
    std::vector<std::string> arguments;
    unsigned long status;
    std::string message;
  } cases[] = {
      {{"--plugin", "Z:\\no\\such\\folder\\TrackIRPlugin.dll"}, kPluginUnusable,
       "there is no file"},
      {{"--plugin", NotADll()}, kPluginUnusable, "could not be loaded as a 64-bit DLL"},
      {{"--plugin", SimClientFolder("full") + "\\NPClient64.dll"}, kPluginUnusable,
       "is not a plugin: it does not export CreatePluginObject, DestroyPluginObject, "
       "GetPluginName, GetPluginType, GetPluginVersion"},
      {{"--plugin", FakePlugin("type4")}, kPluginUnusable,
       "is a plugin of type 4, version 1; this probe drives type 3, version 1 only"},
      {{"--plugin", FakePlugin("version2")}, kPluginUnusable,
       "is a plugin of type 3, version 2; this probe drives type 3, version 1 only"},
      {{"--plugin", FakePlugin("null_object"), "--text"}, kPluginUnusable,
       "(\"Not the tracker plugin\") gave no plugin object: its CreatePluginObject returned "
       "null"},
      {{"--rate", "nan"}, kBadCommandLine, "--rate takes updates per second"},
      // Beyond what a whole number of the probe holds.
      {{"--updates", "99999999999999999999"}, kBadCommandLine,
       "--updates takes a whole number above 0"},
      {{"--live", "--text"}, kBadCommandLine, "--live and --text cannot both be given"},
      // Each mode refuses the other's options, before or after the mode's name.
      {{"doctor", "--text"}, kBadCommandLine, "--text is an option of the run, not of the doctor"},
      {{"--rate", "30", "doctor"}, kBadCommandLine,
       "--rate is an option of the run, not of the doctor"},
      {{"--doctor", "--plugin", ReleasePlugin()}, kBadCommandLine,
       "--plugin is an option of the run, not of the doctor"},
      {{"--sample-seconds", "1"}, kBadCommandLine,
       "--sample-seconds is an option of the doctor, not of the run"},
      {{"--save-texts", "Z:\\tmp"}, kBadCommandLine,
       "--save-texts is an option of the doctor, not of the run"},
      {{"doctor", "extra"}, kBadCommandLine, "unknown argument 'extra'"},
      {{"--frobnicate"}, kBadCommandLine, "unknown argument '--frobnicate'"},
      {{"--updates"}, kBadCommandLine, "--updates needs a value"},
      {{"--updates", "ten"}, kBadCommandLine, "--updates takes a whole number above 0"},
      {{"--rate", "0"}, kBadCommandLine, "--rate takes updates per second"},
      {{"--rate", "5000"}, kBadCommandLine, "--rate takes updates per second"},
      {{"--seconds", "-1"}, kBadCommandLine, "--seconds takes a number of seconds above 0"},
      {{"doctor", "--sample-seconds", "-1"}, kBadCommandLine,
       "--sample-seconds takes a number of seconds from 0 to 3600"},
      {{"doctor", "--sample-seconds", "4000"}, kBadCommandLine,
       "--sample-seconds takes a number of seconds from 0 to 3600"},
      {{"doctor", "--save-texts"}, kBadCommandLine, "--save-texts needs a value"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const ProcessResult result = RunProcess(ProbeProgram(), c.arguments, {});
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, c.status) << result.errors;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    EXPECT_TRUE(ParseUpdateLines(result.output).empty()) << result.output;
  }
}

// Each mode's help lists its own options only.
TEST(ProbeBadInputTest, HelpAndVersionAnswerWithoutRunning) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
  } cases[] = {
      {{"--help"}, {"Usage: trackir-probe [OPTIONS]", "--rate HZ", "doctor", "Exit status"},
       {"--sample-seconds"}},
      {{"-h"}, {"--plugin PATH"}, {}},
      {{"doctor", "--help"},
       {"Usage: trackir-probe doctor [OPTIONS]", "--sample-seconds S", "--save-texts DIR"},
       {"--rate"}},
      {{"--doctor", "--help"}, {"--sample-seconds S"}, {"--rate"}},
      {{"--version"}, {"trackir-probe " + ProjectVersion()}, {"Usage"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ProcessResult result = RunProcess(ProbeProgram(), c.arguments, {});
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, 0u) << result.errors;
    for (const std::string& text : c.shown) {
      EXPECT_NE(result.output.find(text), std::string::npos) << text << "\n" << result.output;
    }
    for (const std::string& text : c.notShown) {
      EXPECT_EQ(result.output.find(text), std::string::npos) << text << "\n" << result.output;
    }
    EXPECT_EQ(result.output.find("Verdict:"), std::string::npos) << result.output;
    EXPECT_TRUE(ParseUpdateLines(result.output).empty()) << result.output;
  }
}

}  // namespace
