// The doctor's first stage loads the plugin DLL as the host does, in its worker: a DLL
// whose record is whole but which Windows cannot load (cut short) or which lacks one of
// the plugin's exports fails "plugin load", naming Windows' error and advising to extract
// the zip again; adopt then writes nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "client_registry_value.h"
#include "doctor_report.h"
#include "plugin_folder.h"
#include "probe_test_paths.h"
#include "running_probe.h"

namespace {

struct LoadCase {
  std::string label;
  std::string command;  // "doctor" or "adopt"
  std::string (*damage)(std::string plugin);
  StepExpectation step;
  std::string verdictWords;  // "": every step before the sample passed
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.label; }

class ProbePluginLoadTest : public ::testing::TestWithParam<LoadCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

std::string AsBuilt(std::string plugin) { return plugin; }

// Its handshake record (at about 8.5 KB) stays whole; its sections do not.
std::string CutShort(std::string plugin) { return plugin.substr(0, 10000); }

std::string WithoutAnExport(std::string plugin) {
  const std::size_t at = plugin.find("GetPluginVersion");
  if (at != std::string::npos) plugin[at + 15] = 'X';
  return plugin;
}

TEST_P(ProbePluginLoadTest, LoadsTheDllAsTheHostDoes) {
  const LoadCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  const std::string folder = MakePluginFolder("plugin-load-" + CaseName(c.label));
  const std::string plugin = c.damage(FileBytes(folder + "\\TrackIRPlugin.dll"));
  WriteBytes(folder + "\\TrackIRPlugin.dll", plugin);
  std::vector<std::string> arguments = {c.command};
  if (c.command == "doctor") arguments.insert(arguments.end(), {"--sample-seconds", "0"});
  RunningProbe probe(folder + "\\trackir-probe.exe", arguments,
                     {{"SIM_CLIENT_SCENARIO", c.command == "adopt" ? "other-signature" : "sweep"}},
                     folder);
  ASSERT_TRUE(probe.Started());
  const unsigned long status = probe.WaitForExit();
  const DoctorReport report = ParseDoctorReport(probe.Output());
  EXPECT_EQ(Unmet(report, c.step), "") << probe.Output();
  EXPECT_EQ(status, c.verdictWords.empty() ? 0u : 1u) << probe.Output();
  if (!c.verdictWords.empty()) {
    EXPECT_EQ(report.failedStep, "plugin load") << probe.Output();
    EXPECT_TRUE(HoldsWords(report.verdict, c.verdictWords)) << report.verdict;
    EXPECT_EQ(FileBytes(folder + "\\TrackIRPlugin.dll"), plugin) << "the DLL changed";
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"TrackIRPlugin.dll", "trackir-probe.exe"}));
  }
}

constexpr char kExtractAgain[] = "Extract TrackIRPlugin.dll from the release zip again";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbePluginLoadTest,
    ::testing::Values(
        LoadCase{"the release DLL", "doctor", AsBuilt,
                 {"plugin load", "ok", "Windows loads it as the host does"}, ""},
        LoadCase{"cut short with its record whole", "doctor", CutShort,
                 {"plugin load", "FAIL", "could not be loaded as a 64-bit DLL (error 193"},
                 kExtractAgain},
        LoadCase{"an export missing", "doctor", WithoutAnExport,
                 {"plugin load", "FAIL", "it does not export GetPluginVersion"}, kExtractAgain},
        LoadCase{"adopt on a DLL cut short", "adopt", CutShort,
                 {"plugin load", "FAIL", "error 193"}, kExtractAgain}),
    CaseLabel());

}  // namespace
