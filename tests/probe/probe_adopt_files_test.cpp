// Adopt keeps the way back and finds what an interrupted run left: the kept copy always
// holds a DLL that is not adopted, adopting an adopted DLL leaves it as it is (or keeps the
// adopted one under a name of its own where there is none), a new DLL that would be the
// same bytes changes nothing, staged files are recovered or removed with a line that says
// which, and the verdict's way back names a file that exists and holds what it says. One
// run at a time: a second adopt in the folder refuses at once, naming the first. Each
// case's folder may be named in letters the ANSI code page lacks: every file step is wide.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "client_registry_value.h"
#include "doctor_report.h"
#include "plugin_folder.h"
#include "probe_test_paths.h"
#include "running_probe.h"

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

const Environment kOtherClient = {{"SIM_CLIENT_SCENARIO", "other-signature"}};

struct AdoptRun {
  unsigned long status = 0;
  std::string output;
};

AdoptRun Adopt(const std::string& folder, std::vector<std::string> arguments,
               const Environment& environment = kOtherClient) {
  arguments.insert(arguments.begin(), "adopt");
  RunningProbe probe(folder + "\\trackir-probe.exe", arguments, environment, folder);
  AdoptRun run;
  if (!probe.Started()) return run;
  run.status = probe.WaitForExit();
  run.output = probe.Output();
  return run;
}

// The release DLL adopted once, in a folder of its own: an adopted DLL to plant.
std::string AdoptedOnce() {
  static const std::string adopted = [] {
    const std::string folder = MakePluginFolder("adopted-once");
    Adopt(folder, {});
    return FileBytes(folder + "\\TrackIRPlugin.dll");
  }();
  return adopted;
}

std::string Release() { return FileBytes(ReleasePlugin()); }

struct FolderCase {
  std::string label;
  std::string folder;                          // its name: letters of any script
  std::function<void(const std::string&)> setUp;  // what the folder holds before adopt
  std::vector<std::string> arguments;
  std::vector<StepExpectation> steps;
  std::vector<std::string> verdictWords;
  // name -> what it must hold after: "release", "adopted-once", "absent", or exact bytes
  std::vector<std::pair<std::string, std::string>> files;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.label; }

class ProbeAdoptFilesTest : public ::testing::TestWithParam<FolderCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

std::string Expected(const std::string& what) {
  if (what == "release") return Release();
  if (what == "adopted-once") return AdoptedOnce();
  if (what == "absent") return "";
  return what;
}

TEST_P(ProbeAdoptFilesTest, KeepsTheWayBackAndSaysWhatItDid) {
  const FolderCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  AdoptedOnce();
  const std::string folder = MakePluginFolder(c.folder);
  if (c.setUp) c.setUp(folder);
  const AdoptRun run = Adopt(folder, c.arguments);
  EXPECT_EQ(run.status, 0u) << run.output;
  const DoctorReport report = ParseDoctorReport(run.output);
  for (const StepExpectation& step : c.steps) EXPECT_EQ(Unmet(report, step), "") << run.output;
  for (const std::string& words : c.verdictWords) {
    EXPECT_TRUE(HoldsWords(report.verdict, words)) << words << "\n" << run.output;
  }
  for (const auto& file : c.files) {
    const std::string path = folder + "\\" + file.first;
    if (file.second == "absent") {
      EXPECT_FALSE(PathExists(path)) << file.first << " is there";
    } else {
      EXPECT_TRUE(FileBytes(path) == Expected(file.second)) << file.first << " holds other bytes";
    }
  }
  EXPECT_NE(FileBytes(folder + "\\TrackIRPlugin.dll"), Release()) << "not adopted";
  // Nothing staged, partial or locked is left.
  for (const std::string& name : FolderListing(folder)) {
    EXPECT_EQ(name.find(".adopting"), std::string::npos) << name;
    EXPECT_EQ(name.find(".partial-"), std::string::npos) << name;
    EXPECT_NE(name, "trackir-probe.lock");
  }
}

void Plant(const std::string& folder, const std::string& name, const std::string& bytes) {
  WriteBytes(folder + "\\" + name, bytes);
}

const char kJunk[] = "not a DLL: the user's own file";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeAdoptFilesTest,
    ::testing::Values(
        FolderCase{"first adoption in a folder named in other letters",
                   "adopt-plügin 插件",
                   nullptr,
                   {},
                   {{"replace plugin", "ok", "the previous one is kept as TrackIRPlugin.dll.previous"},
                    {"read back", "ok", "TrackIRPlugin.dll holds the adopted DLL"}},
                   {"rename TrackIRPlugin.dll.previous (a DLL that is not adopted) to TrackIRPlugin.dll"},
                   {{"TrackIRPlugin.dll.previous", "release"},
                    {"TrackIRPlugin.dll.previous-adopted", "absent"}}},
        FolderCase{"adopting an adopted DLL keeps the release's copy",
                   "adopt-again",
                   [](const std::string& folder) {
                     Plant(folder, "TrackIRPlugin.dll", AdoptedOnce());
                     Plant(folder, "TrackIRPlugin.dll.previous", Release());
                   },
                   {"--profile-id", "4242"},
                   {{"replace plugin", "ok", "TrackIRPlugin.dll.previous is kept as it was"}},
                   {"rename TrackIRPlugin.dll.previous (a DLL that is not adopted)"},
                   {{"TrackIRPlugin.dll.previous", "release"},
                    {"TrackIRPlugin.dll.previous-adopted", "absent"}}},
        FolderCase{"adopting an adopted DLL with no copy kept",
                   "adopt-again-νέο",
                   [](const std::string& folder) {
                     Plant(folder, "TrackIRPlugin.dll", AdoptedOnce());
                     Plant(folder, "TrackIRPlugin.dll.previous", kJunk);
                   },
                   {"--profile-id", "4242"},
                   {{"replace plugin", "ok", "kept as TrackIRPlugin.dll.previous-adopted"}},
                   {"No DLL that is not adopted is kept here",
                    "kept as TrackIRPlugin.dll.previous-adopted"},
                   {{"TrackIRPlugin.dll.previous", kJunk},
                    {"TrackIRPlugin.dll.previous-adopted", "adopted-once"}}},
        FolderCase{"the same bytes again change nothing",
                   "adopt-same",
                   [](const std::string& folder) {
                     Plant(folder, "TrackIRPlugin.dll", AdoptedOnce());
                     Plant(folder, "TrackIRPlugin.dll.previous", Release());
                   },
                   {},
                   {{"write plugin", "ok", "nothing was changed"},
                    {"read back", "ok", "holds the adopted DLL"}},
                   {},
                   {{"TrackIRPlugin.dll", "adopted-once"}, {"TrackIRPlugin.dll.previous", "release"}}},
        FolderCase{"staged files before the move are removed",
                   "adopt-staged-插件",
                   [](const std::string& folder) {
                     Plant(folder, "TrackIRPlugin.dll.adopting", AdoptedOnce());
                     Plant(folder, "TrackIRPlugin.dll.previous.adopting", Release());
                     Plant(folder, "TrackIRPlugin.dll.adopting.partial-4711", "cut sh");
                   },
                   {},
                   {{"staged files", "note", "an earlier adopt was interrupted"},
                    {"staged files", "note", "removed TrackIRPlugin.dll.adopting.partial-4711"},
                    {"staged files", "note",
                     "removed TrackIRPlugin.dll.previous.adopting, a copy of TrackIRPlugin.dll as it is now",
                     Match::kDetailLine},
                    {"read back", "ok", "holds the adopted DLL"}},
                   {},
                   {{"TrackIRPlugin.dll.previous", "release"}}},
        FolderCase{"the only copy after the first move is recovered",
                   "adopt-recover-plügin",
                   [](const std::string& folder) {
                     Plant(folder, "TrackIRPlugin.dll", AdoptedOnce());
                     Plant(folder, "TrackIRPlugin.dll.previous.adopting", Release());
                   },
                   {"--profile-id", "4242"},
                   {{"staged files", "note",
                     "recovered TrackIRPlugin.dll.previous.adopting, the DLL an interrupted adopt "
                     "replaced: it is now TrackIRPlugin.dll.previous"},
                    {"replace plugin", "ok", "TrackIRPlugin.dll.previous is kept as it was"}},
                   {"rename TrackIRPlugin.dll.previous (a DLL that is not adopted)"},
                   {{"TrackIRPlugin.dll.previous", "release"}}},
        FolderCase{"the only copy is set aside when the kept name holds another",
                   "adopt-recover-aside",
                   [](const std::string& folder) {
                     Plant(folder, "TrackIRPlugin.dll", AdoptedOnce());
                     Plant(folder, "TrackIRPlugin.dll.previous", kJunk);
                     Plant(folder, "TrackIRPlugin.dll.previous.adopting", Release());
                   },
                   {"--profile-id", "4242"},
                   {{"staged files", "note",
                     "TrackIRPlugin.dll.previous holds another, so it is now "
                     "TrackIRPlugin.dll.previous.recovered"}},
                   {},
                   {{"TrackIRPlugin.dll.previous", kJunk},
                    {"TrackIRPlugin.dll.previous.recovered", "release"},
                    {"TrackIRPlugin.dll.previous-adopted", "adopted-once"}}}),
    CaseLabel());

// A client that hangs in the new DLL's check, in a folder named in other letters: what was
// staged is removed, and the folder is as it was.
TEST(ProbeAdoptStagedRemovalTest, AFailedCheckRemovesWhatItStagedInAnyFolder) {
  SetClientFolderValue(SimClientFolder("full"));
  const std::string folder = MakePluginFolder("adopt-hang-plügin 插件");
  Plant(folder, "TrackIRPlugin.dll.previous", kJunk);
  Environment hang = kOtherClient;
  hang.push_back({"SIM_CLIENT_HANG_IN", "NP_GetSignature:2"});
  const AdoptRun run = Adopt(folder, {}, hang);
  EXPECT_EQ(run.status, 1u) << run.output;
  const DoctorReport report = ParseDoctorReport(run.output);
  EXPECT_EQ(report.failedStep, "check new plugin") << run.output;
  EXPECT_TRUE(HoldsWords(report.verdictFinding,
                         "the new DLL and the previous one's copy were removed and "
                         "TrackIRPlugin.dll is as it was"))
      << run.output;
  EXPECT_EQ(FileBytes(folder + "\\TrackIRPlugin.dll"), Release());
  EXPECT_EQ(FileBytes(folder + "\\TrackIRPlugin.dll.previous"), kJunk);
  EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"TrackIRPlugin.dll",
                                                             "TrackIRPlugin.dll.previous",
                                                             "trackir-probe.exe"}));
  RemoveClientKey();
}

// A second adopt while one runs refuses at once, naming it, and touches nothing; once the
// first is gone (here: killed in the new DLL's check), the next run finds what it left.
TEST(ProbeAdoptLockTest, OneRunAtATimeAndTheNextFindsWhatAKilledOneLeft) {
  SetClientFolderValue(SimClientFolder("full"));
  const std::string folder = MakePluginFolder("adopt-lock-插件");
  {
    Environment slow = kOtherClient;
    slow.push_back({"SIM_CLIENT_CALL_MILLISECONDS", "1000"});
    RunningProbe first(folder + "\\trackir-probe.exe", {"adopt"}, slow, folder);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.WaitForOutput("write plugin", 60000)) << first.Output();
    const std::vector<std::string> during = FolderListing(folder);

    const AdoptRun second = Adopt(folder, {});
    EXPECT_EQ(second.status, 1u) << second.output;
    EXPECT_TRUE(HoldsWords(second.output, "is in use by process")) << second.output;
    EXPECT_TRUE(HoldsWords(second.output, "trackir-probe adopt, since")) << second.output;
    EXPECT_TRUE(HoldsWords(second.output, "nothing was touched")) << second.output;
    EXPECT_EQ(FolderListing(folder), during);
    first.Kill();
  }
  RemoveClientKey();
  SetClientFolderValue(SimClientFolder("full"));
  const AdoptRun next = Adopt(folder, {});
  EXPECT_EQ(next.status, 0u) << next.output;
  const DoctorReport report = ParseDoctorReport(next.output);
  EXPECT_EQ(Unmet(report, {"staged files", "note", "an earlier adopt was interrupted"}), "")
      << next.output;
  EXPECT_EQ(FileBytes(folder + "\\TrackIRPlugin.dll.previous"), Release());
  for (const std::string& name : FolderListing(folder)) {
    EXPECT_EQ(name.find(".adopting"), std::string::npos) << name;
  }
}


// adopt --out FILE writes FILE as every output of the probe is written: under
// FILE.partial-PID until the new DLL is checked, then moved onto FILE. Killed in the
// check, it leaves that one file, which the next run names and removes before it writes
// FILE; a check that hangs is undone by the probe itself. The plugin is never touched.
struct InterruptedOutCase {
  std::string label;
  Environment client;
  bool killed;                    // the probe ended from outside once "write plugin" passed
  std::string firstWords;         // in the first run's verdict (not killed)
};

void PrintTo(const InterruptedOutCase& c, std::ostream* out) { *out << c.label; }

class ProbeAdoptOutTest : public ::testing::TestWithParam<InterruptedOutCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

TEST_P(ProbeAdoptOutTest, AnInterruptedRunLeavesOnlyATemporaryThatIsRemoved) {
  const InterruptedOutCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  const std::string folder = MakePluginFolder("adopt-out-" + CaseName(c.label) + "-插件");
  const std::string out = folder + "\\adopted copy.dll";
  if (c.killed) {
    RunningProbe first(folder + "\\trackir-probe.exe", {"adopt", "--out", out}, c.client, folder);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.WaitForOutput("ok    write plugin", 60000)) << first.Output();
    const HANDLE worker = first.OpenWorker();
    first.Kill();
    if (worker != nullptr) {
      WaitForSingleObject(worker, 20000);
      CloseHandle(worker);
    }
    const std::vector<std::string> left = FolderListing(folder);
    ASSERT_EQ(left.size(), 3u) << "more or less than one file left";
    EXPECT_EQ(left[0], "TrackIRPlugin.dll");
    EXPECT_EQ(left[1].rfind("adopted copy.dll.partial-", 0), 0u) << left[1];
  } else {
    const AdoptRun first = Adopt(folder, {"--out", out}, c.client);
    EXPECT_EQ(first.status, 1u) << first.output;
    EXPECT_TRUE(HoldsWords(ParseDoctorReport(first.output).verdictFinding, c.firstWords))
        << first.output;
    EXPECT_EQ(FolderListing(folder),
              (std::vector<std::string>{"TrackIRPlugin.dll", "trackir-probe.exe"}));
  }
  RemoveClientKey();
  SetClientFolderValue(SimClientFolder("full"));
  const AdoptRun next = Adopt(folder, {"--out", out});
  EXPECT_EQ(next.status, 0u) << next.output;
  const DoctorReport report = ParseDoctorReport(next.output);
  if (c.killed) {
    EXPECT_EQ(Unmet(report, {"staged files", "note",
                             "removed adopted copy.dll.partial-"}),
              "")
        << next.output;
  }
  EXPECT_EQ(Unmet(report, {"replace plugin", "ok", "adopted copy.dll holds the new DLL"}), "")
      << next.output;
  EXPECT_EQ(FileBytes(folder + "\\TrackIRPlugin.dll"), Release());
  EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"TrackIRPlugin.dll", "adopted copy.dll",
                                                             "trackir-probe.exe"}));
}

Environment With(Environment environment, const std::string& name, const std::string& value) {
  environment.push_back({name, value});
  return environment;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeAdoptOutTest,
    ::testing::Values(
        // Each client call takes a second, so the probe is ended in the new DLL's check.
        InterruptedOutCase{"killed in the check",
                           With(kOtherClient, "SIM_CLIENT_CALL_MILLISECONDS", "1000"), true, ""},
        InterruptedOutCase{"hung in the check",
                           With(kOtherClient, "SIM_CLIENT_HANG_IN", "NP_GetSignature:2"), false,
                           "the unfinished new DLL was removed and adopted copy.dll was not "
                           "written"}),
    CaseLabel());

}  // namespace
