// Bad input gets a clear message and a nonzero exit status, never a crash, and the
// probe runs nothing; help and the version are answered without running anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "child_process.h"
#include "probe_test_paths.h"
#include "probe_text_output.h"

namespace {

constexpr unsigned long kBadCommandLine = 2;
constexpr unsigned long kPluginUnusable = 3;
constexpr unsigned long kPlotRefused = 1;

struct RefusalCase {
  std::string label;
  std::vector<std::string> arguments;
  unsigned long status;
  std::string message;
};

// GoogleTest shows a case by its label.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.label; }

class ProbeRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ProbeRefusalTest, RefusedWithItsReason) {
  const RefusalCase& c = GetParam();
  const ProcessResult result = RunProcess(ProbeProgram(), c.arguments, {});
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitStatus, c.status) << result.errors;
  EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
  EXPECT_TRUE(ParseUpdateLines(result.output).empty()) << result.output;
}

const RefusalCase kRefusals[] = {
    {"no_such_plugin_file",
     {"--plugin", "Z:\\no\\such\\folder\\TrackIRPlugin.dll"},
     kPluginUnusable,
     "there is no file"},
    {"plugin_not_a_dll",
     {"--plugin", NotADll()},
     kPluginUnusable,
     "could not be loaded as a 64-bit DLL"},
    {"plugin_without_plugin_exports",
     {"--plugin", SimClientFolder("full") + "\\NPClient64.dll"},
     kPluginUnusable,
     "is not a plugin: it does not export CreatePluginObject, DestroyPluginObject, "
     "GetPluginName, GetPluginType, GetPluginVersion"},
    {"plugin_of_type_4",
     {"--plugin", FakePlugin("type4")},
     kPluginUnusable,
     "is a plugin of type 4, version 1; this probe drives type 3, version 1 only"},
    {"plugin_of_version_2",
     {"--plugin", FakePlugin("version2")},
     kPluginUnusable,
     "is a plugin of type 3, version 2; this probe drives type 3, version 1 only"},
    {"plugin_giving_no_object",
     {"--plugin", FakePlugin("null_object"), "--text"},
     kPluginUnusable,
     "(\"Not the tracker plugin\") gave no plugin object: its CreatePluginObject returned "
     "null"},
    {"rate_not_a_number", {"--rate", "nan"}, kBadCommandLine, "--rate takes updates per second"},
    // Beyond what a whole number of the probe holds.
    {"updates_beyond_a_whole_number",
     {"--updates", "99999999999999999999"},
     kBadCommandLine,
     "--updates takes a whole number above 0"},
    {"live_and_text",
     {"--live", "--text"},
     kBadCommandLine,
     "--live and --text cannot both be given"},
    // Each mode refuses the other's options, before or after the mode's name.
    {"run_option_after_doctor",
     {"doctor", "--text"},
     kBadCommandLine,
     "--text is an option of the run, not of the doctor"},
    {"run_option_before_doctor",
     {"--rate", "30", "doctor"},
     kBadCommandLine,
     "--rate is an option of the run, not of the doctor"},
    {"run_option_after_doctor_flag",
     {"--doctor", "--every", "2"},
     kBadCommandLine,
     "--every is an option of the run, not of the doctor"},
    {"run_option_after_adopt",
     {"adopt", "--text"},
     kBadCommandLine,
     "--text is an option of the run, not of adopt"},
    {"adopt_profile_id_beyond_16_bits",
     {"adopt", "--profile-id", "65536"},
     kBadCommandLine,
     "--profile-id takes a whole number from 0 to 65535"},
    {"doctor_profile_id_negative",
     {"doctor", "--profile-id", "-1"},
     kBadCommandLine,
     "--profile-id takes a whole number from 0 to 65535"},
    {"adopt_out_without_value", {"adopt", "--out"}, kBadCommandLine, "--out needs a value"},
    {"sample_seconds_for_the_run",
     {"--sample-seconds", "1"},
     kBadCommandLine,
     "--sample-seconds is an option of the doctor, not of the run"},
    {"save_texts_for_the_run",
     {"--save-texts", "Z:\\tmp"},
     kBadCommandLine,
     "--save-texts is an option of the doctor, not of the run"},
    {"doctor_extra_argument", {"doctor", "extra"}, kBadCommandLine, "unknown argument 'extra'"},
    {"unknown_option", {"--frobnicate"}, kBadCommandLine, "unknown argument '--frobnicate'"},
    {"updates_without_value", {"--updates"}, kBadCommandLine, "--updates needs a value"},
    {"updates_not_a_number",
     {"--updates", "ten"},
     kBadCommandLine,
     "--updates takes a whole number above 0"},
    {"rate_zero", {"--rate", "0"}, kBadCommandLine, "--rate takes updates per second"},
    {"rate_above_1000", {"--rate", "5000"}, kBadCommandLine, "--rate takes updates per second"},
    {"seconds_negative",
     {"--seconds", "-1"},
     kBadCommandLine,
     "--seconds takes a number of seconds above 0"},
    {"sample_seconds_negative",
     {"doctor", "--sample-seconds", "-1"},
     kBadCommandLine,
     "--sample-seconds takes a number of seconds from 0 to 3600"},
    {"sample_seconds_above_3600",
     {"doctor", "--sample-seconds", "4000"},
     kBadCommandLine,
     "--sample-seconds takes a number of seconds from 0 to 3600"},
    {"save_texts_without_value",
     {"doctor", "--save-texts"},
     kBadCommandLine,
     "--save-texts needs a value"},
    // Decimal only: strtod alone would read 0x10 as 16.
    {"sample_seconds_in_hexadecimal",
     {"doctor", "--sample-seconds", "0x10"},
     kBadCommandLine,
     "--sample-seconds takes a number of seconds from 0 to 3600, not '0x10'"},
    // --doctor names the doctor only as the first argument.
    {"doctor_flag_not_first",
     {"--text", "--doctor"},
     kBadCommandLine,
     "unknown argument '--doctor'"},
    // What the command line brings is shown escaped, as everything the probe prints.
    {"value_with_an_escape_byte",
     {"--rate", "\x1b[2J"},
     kBadCommandLine,
     "--rate takes updates per second, above 0 and at most 1000, not '\\x1b[2J'"},
    {"unknown_option_with_an_escape_byte",
     {"--fro\x1b[31mb"},
     kBadCommandLine,
     "unknown argument '--fro\\x1b[31mb'"},
    {"unknown_option_with_a_newline", {"doctor", "--fro\nb"}, kBadCommandLine,
     "unknown argument '--fro\\x0ab'"},
    {"number_with_control_bytes",
     {"doctor", "--sample-seconds", "1\a\b"},
     kBadCommandLine,
     "--sample-seconds takes a number of seconds from 0 to 3600, not '1\\x07\\x08'"},
    // CLI11's own conversion of a flag's value, in the probe's words.
    {"flag_with_a_value",
     {"--text=q\x1b"},
     kBadCommandLine,
     "--text is a flag, which takes no value (or true or false), not 'q\\x1b'"},
    {"plot_recording_named_with_an_escape_byte",
     {"plot", "Z:\\no\\such\x1b[2J.csv", "Z:\\no\\such.svg"},
     kPlotRefused,
     "trackir-probe plot: Z:\\no\\such\\x1b[2J.csv: the recording cannot be opened"},
    // Printable characters beyond ASCII as they are, in UTF-8.
    {"unknown_option_in_utf8",
     {"--fr\xc3\xa9q"},
     kBadCommandLine,
     "unknown argument '--fr\xc3\xa9q'"},
};
INSTANTIATE_TEST_SUITE_P(CommandLine, ProbeRefusalTest, ::testing::ValuesIn(kRefusals),
                         CaseLabel());

struct AnswerCase {
  std::string label;
  std::vector<std::string> arguments;
  std::vector<std::string> shown;
  std::vector<std::string> notShown;
};

// GoogleTest shows a case by its label.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

class ProbeAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Each mode's help lists its own options only.
TEST_P(ProbeAnswerTest, AnsweredWithoutRunning) {
  const AnswerCase& c = GetParam();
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

const AnswerCase kAnswers[] = {
    {"help",
     {"--help"},
     {"Usage: trackir-probe [OPTIONS]", "--rate HZ", "doctor", "Exit status"},
     {"--sample-seconds"}},
    {"short_help", {"-h"}, {"--plugin PATH"}, {}},
    {"doctor_help",
     {"doctor", "--help"},
     {"Usage: trackir-probe doctor [OPTIONS]", "--sample-seconds S", "--save-texts DIR"},
     {"--rate"}},
    {"doctor_flag_help", {"--doctor", "--help"}, {"--sample-seconds S"}, {"--rate"}},
    {"version", {"--version"}, {"trackir-probe " + ProjectVersion()}, {"Usage"}},
};
INSTANTIATE_TEST_SUITE_P(CommandLine, ProbeAnswerTest, ::testing::ValuesIn(kAnswers), CaseLabel());

}  // namespace
