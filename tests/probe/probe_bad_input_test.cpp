// Bad input gets a clear message and a nonzero exit status, never a crash, and the
// probe runs nothing.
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

}  // namespace
