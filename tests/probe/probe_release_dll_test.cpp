// The doctor's "release DLL" step: the plugin DLL against BUILD-INFO.txt beside it, by the
// SHA-256 of the DLL with its handshake record zeroed. The release's DLL and its adopted
// form pass, a byte changed outside the record fails with the advice to extract the zip
// again (and adopt then writes nothing), a folder without BUILD-INFO.txt prints no such
// step, and a BUILD-INFO.txt that cannot be used is a note that says why, never a crash.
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
#include "tools/handshake/handshake_image.h"
#include "tools/handshake/release_digest.h"

namespace {

constexpr char kOtherLines[] = "TrackIRPlugin 0.1.0, 64-bit Windows\r\n\r\nVersion: 0.1.0\r\n";

// BUILD-INFO.txt's lines for the release's DLL, as the packaging writes them.
std::string DigestLines(const std::string& releaseDll) {
  const std::vector<unsigned char> image(releaseDll.begin(), releaseDll.end());
  const FoundRecord found = FindHandshakeRecord(image);
  EXPECT_EQ(found.result, RecordSearch::kFound);
  return ReleaseDigestLines(ReleaseDigest(image, found.offset));
}

struct ReleaseCase {
  std::string label;
  bool adoptFirst;  // adopt the other-signature client before the doctor runs
  std::string command;
  std::string (*damage)(std::string dll);
  // BUILD-INFO.txt's bytes, from the release DLL's; "" writes none.
  std::string (*buildInfo)(const std::string& releaseDll);
  StepExpectation step;  // outcome "": no "release DLL" step at all
};

void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.label; }

std::string AsBuilt(std::string dll) { return dll; }

// One letter of the DOS stub's message: Windows still loads the DLL.
std::string StubChanged(std::string dll) {
  const std::size_t at = dll.find("DOS mode");
  if (at != std::string::npos) dll[at] = 'X';
  return dll;
}

std::string Packaged(const std::string& dll) { return kOtherLines + DigestLines(dll); }
std::string None(const std::string&) { return ""; }
std::string WithoutTheLine(const std::string&) { return kOtherLines; }
std::string DigestCutShort(const std::string& dll) {
  std::string lines = DigestLines(dll);
  lines.erase(std::string(kReleaseDigestLabel).size() + 60, 4);
  return kOtherLines + lines;
}
std::string LineTwice(const std::string& dll) { return Packaged(dll) + DigestLines(dll); }
std::string TooLarge(const std::string& dll) { return Packaged(dll) + std::string(2 << 20, ' '); }
std::string NoText(const std::string&) { return std::string("\0\xff\x1b[2J\0", 7); }

class ProbeReleaseDllTest : public ::testing::TestWithParam<ReleaseCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

TEST_P(ProbeReleaseDllTest, TellsTheReleasesDllFromOthers) {
  const ReleaseCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  const std::string folder = MakePluginFolder("release-dll-" + CaseName(c.label));
  const std::string release = FileBytes(folder + "\\TrackIRPlugin.dll");
  const std::string scenario = c.adoptFirst || c.command == "adopt" ? "other-signature" : "sweep";
  const std::string info = c.buildInfo(release);
  if (!info.empty()) WriteBytes(folder + "\\BUILD-INFO.txt", info);
  if (c.adoptFirst) {
    RunningProbe adopt(folder + "\\trackir-probe.exe", {"adopt"},
                       {{"SIM_CLIENT_SCENARIO", scenario}}, folder);
    ASSERT_TRUE(adopt.Started());
    ASSERT_EQ(adopt.WaitForExit(), 0u) << adopt.Output();
    ASSERT_NE(FileBytes(folder + "\\TrackIRPlugin.dll"), release) << "adopt changed nothing";
  }
  const std::string dll = c.damage(FileBytes(folder + "\\TrackIRPlugin.dll"));
  WriteBytes(folder + "\\TrackIRPlugin.dll", dll);
  const std::vector<std::string> before = FolderListing(folder);
  std::vector<std::string> arguments = {c.command};
  if (c.command == "doctor") arguments.insert(arguments.end(), {"--sample-seconds", "0"});
  RunningProbe probe(folder + "\\trackir-probe.exe", arguments, {{"SIM_CLIENT_SCENARIO", scenario}},
                     folder);
  ASSERT_TRUE(probe.Started());
  const unsigned long status = probe.WaitForExit();
  const DoctorReport report = ParseDoctorReport(probe.Output());
  if (c.step.outcome.empty()) {
    EXPECT_EQ(report.Outcome("release DLL"), "") << probe.Output();
  } else {
    EXPECT_EQ(Unmet(report, c.step), "") << probe.Output();
    EXPECT_LT(report.Position("handshake record"), report.Position("release DLL"));
    EXPECT_LT(report.Position("release DLL"), report.Position("plugin load"));
  }
  EXPECT_EQ(report.Outcome("plugin load"), "ok") << probe.Output();
  if (c.step.outcome == "note") {
    EXPECT_TRUE(report.StepSays("release DLL", "extract BUILD-INFO.txt from the release zip"))
        << probe.Output();
  }
  if (c.step.outcome == "FAIL") {
    EXPECT_EQ(status, 1u) << probe.Output();
    EXPECT_EQ(report.failedStep, "release DLL") << probe.Output();
    EXPECT_TRUE(HoldsWords(report.verdict, "Extract TrackIRPlugin.dll from the release zip again"))
        << report.verdict;
    EXPECT_EQ(FileBytes(folder + "\\TrackIRPlugin.dll"), dll) << "the DLL changed";
    EXPECT_EQ(FolderListing(folder), before);
  } else {
    EXPECT_EQ(status, 0u) << probe.Output();
  }
}

const std::string kNote = "note";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeReleaseDllTest,
    ::testing::Values(
        ReleaseCase{
            "the release DLL",
            false,
            "doctor",
            AsBuilt,
            Packaged,
            {"release DLL", "ok", "the release's DLL, as BUILD-INFO.txt beside it describes it",
             Match::kWholeFinding}},
        ReleaseCase{
            "the release DLL adopted",
            true,
            "doctor",
            AsBuilt,
            Packaged,
            {"release DLL", "ok", "the release's DLL, adopted: only its handshake record differs"}},
        ReleaseCase{"a byte changed outside the record",
                    false,
                    "doctor",
                    StubChanged,
                    Packaged,
                    {"release DLL", "FAIL", "not the release's DLL"}},
        ReleaseCase{"an adopted DLL changed outside its record",
                    true,
                    "doctor",
                    StubChanged,
                    Packaged,
                    {"release DLL", "FAIL", "not the release's DLL"}},
        ReleaseCase{"adopt on a DLL changed outside its record",
                    false,
                    "adopt",
                    StubChanged,
                    Packaged,
                    {"release DLL", "FAIL", "not the release's DLL"}},
        ReleaseCase{"no BUILD-INFO.txt", false, "doctor", AsBuilt, None, {"release DLL", ""}},
        ReleaseCase{"BUILD-INFO.txt without the line",
                    false,
                    "doctor",
                    AsBuilt,
                    WithoutTheLine,
                    {"release DLL", kNote, "holds no line"}},
        ReleaseCase{"the digest cut short",
                    false,
                    "doctor",
                    AsBuilt,
                    DigestCutShort,
                    {"release DLL", kNote, "is damaged: its line 4 holds no SHA-256"}},
        ReleaseCase{"the line twice",
                    false,
                    "doctor",
                    AsBuilt,
                    LineTwice,
                    {"release DLL", kNote, "more than once (again at line"}},
        ReleaseCase{"BUILD-INFO.txt too large",
                    false,
                    "doctor",
                    AsBuilt,
                    TooLarge,
                    {"release DLL", kNote, "too large to be BUILD-INFO.txt"}},
        ReleaseCase{"BUILD-INFO.txt not text",
                    false,
                    "doctor",
                    AsBuilt,
                    NoText,
                    {"release DLL", kNote, "holds no line"}}),
    CaseLabel());

}  // namespace
