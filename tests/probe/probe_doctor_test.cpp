// The doctor's verdict for each way the tracker client can fail to be found, loaded or
// verified, staged with the real registry, the simulated client's variants and folders
// that are wrong in one way each.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "child_process.h"
#include "client_build_constants.h"
#include "client_registry_value.h"
#include "doctor_fixtures.h"
#include "doctor_report.h"
#include "probe_test_paths.h"

namespace {

constexpr unsigned long kPassed = 0;
constexpr unsigned long kFaultFound = 1;

constexpr char kRestartAdvice[] = "seen only after the host application is restarted";

// A case's text, given as it stands or computed when the case runs (a fixture's path is
// made only then).
class CaseText {
 public:
  CaseText(const char* text) : make_([text] { return std::string(text); }) {}
  CaseText(std::string text) : make_([text] { return text; }) {}
  CaseText(std::function<std::string()> make) : make_(std::move(make)) {}
  std::string operator()() const { return make_(); }

 private:
  std::function<std::string()> make_;
};

// Words a case expects: said by the step that failed (by any step when none did) or by
// the verdict, or one whole detail line of a step.
struct CaseWords {
  CaseWords(const char* text) : text(text) {}
  CaseWords(std::string text) : text(std::move(text)) {}
  CaseWords(std::function<std::string()> make) : text(std::move(make)) {}
  CaseWords(CaseText text, Match match) : text(std::move(text)), match(match) {}
  CaseText text;
  Match match = Match::kSays;
};

struct DoctorCase {
  std::string label;
  std::function<void()> stage;
  std::string scenario;
  unsigned long status;
  std::string failedStep;
  CaseWords fragment;
  CaseWords alsoFragment = "";  // a second one, in the advice say
  std::string unlisted = "";    // a step the doctor must not list
  CaseText plugin = "";         // the plugin DLL to check, when not the one beside the probe
  std::string noted = "";       // a step the doctor must list as a note
};

// Whether the report says the words where the case expects them.
bool Said(const DoctorReport& report, const std::string& failedStep, const CaseWords& words) {
  const std::string text = words.text();
  if (words.match == Match::kDetailLine) {
    for (const ReportStep& step : report.steps) {
      if ((failedStep.empty() || step.name == failedStep) && step.HasDetail(text)) return true;
    }
    return false;
  }
  if (failedStep.empty()) return report.Says(text);
  return report.StepSays(failedStep, text) || HoldsWords(report.verdict, text);
}

// GoogleTest shows a case by its label.
void PrintTo(const DoctorCase& c, std::ostream* out) { *out << c.label; }

void Folder(const std::string& variant) { SetClientFolderValue(SimClientFolder(variant)); }

// An ASCII text, such as a fixture's path, as wide characters.
std::wstring Widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Where the altered client's text 2 first differs from the build's.
std::size_t AlteredSignatureByte() {
  constexpr unsigned char expected[] = {CLIENT_SIGNATURE_TEXT2_BYTES};
  return sizeof expected - 1 < 10 ? sizeof expected - 1 : 10;
}

// Whether text is UTF-8 holding no control character but the line ends: what the doctor
// prints when every byte from the registry or a client that cannot be shown is escaped.
bool PrintableUtf8(const std::string& text) {
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length == 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, &wide[0], length);
  for (const wchar_t c : wide) {
    if ((c < 0x20 && c != L'\n' && c != L'\r') || (c >= 0x7f && c <= 0x9f)) return false;
  }
  return true;
}

class ProbeDoctorTest : public ::testing::Test {
 protected:
  void TearDown() override { RemoveClientKey(); }

  // Returns the doctor's report.
  DoctorReport Check(const DoctorCase& c) {
    RemoveClientKey();
    c.stage();
    // The static steps only: live frames have tests of their own.
    std::vector<std::string> arguments = {"doctor", "--sample-seconds", "0"};
    const std::string plugin = c.plugin();
    if (!plugin.empty()) arguments.insert(arguments.end(), {"--plugin", plugin});
    const ProcessResult result =
        RunProcess(ProbeProgram(), arguments, {{"SIM_CLIENT_SCENARIO", c.scenario}});
    EXPECT_TRUE(result.started);
    const DoctorReport report = ParseDoctorReport(result.output);
    EXPECT_EQ(result.exitStatus, c.status) << result.output << result.errors;
    EXPECT_TRUE(report.hasVerdict) << result.output;
    EXPECT_EQ(report.failedStep, c.failedStep) << result.output;
    if (!c.failedStep.empty()) {
      EXPECT_EQ(report.Outcome(c.failedStep), "FAIL") << result.output;
    }
    EXPECT_TRUE(Said(report, c.failedStep, c.fragment)) << c.fragment.text() << "\n" << result.output;
    EXPECT_TRUE(Said(report, c.failedStep, c.alsoFragment))
        << c.alsoFragment.text() << "\n" << result.output;
    EXPECT_TRUE(PrintableUtf8(result.output)) << result.output;
    if (!c.unlisted.empty()) {
      EXPECT_EQ(report.Find(c.unlisted), nullptr) << result.output;
    }
    if (!c.noted.empty()) {
      EXPECT_EQ(report.Outcome(c.noted), "note") << result.output;
    }
    return report;
  }
};

// The length the doctor gives for the deep folder's full path.
std::string DeepPathLength() {
  return std::to_string(DeepClientFolder().size() + std::string("\\NPClient64.dll").size());
}

class DoctorMisconfigurationTest : public ProbeDoctorTest,
                                   public ::testing::WithParamInterface<DoctorCase> {};

TEST_P(DoctorMisconfigurationTest, NamesItsStepAndTheRestart) {
  // Each ends with the reminder that the host reads the value only when it starts.
  EXPECT_TRUE(HoldsWords(Check(GetParam()).verdict, kRestartAdvice));
}

const DoctorCase kMisconfigurations[] = {
    {"no key", [] {}, "", kFaultFound, "registry key", kRestartAdvice},
    {"key without value", [] { SetClientKeyWithoutValue(); }, "", kFaultFound, "registry value",
     "the key has no value \"Path\""},
    {"512-byte value", [] { SetClientValueBytes(std::string(512, 'C')); }, "", kFaultFound,
     "registry value", "holds 512 bytes; the plugin reads only values of fewer than 512"},
    // Read, but too long to take the file name after it.
    {"511-byte value", [] { SetClientValueBytes("C:\\" + std::string(508, 'C')); }, "", kFaultFound,
     "full path", "do not fit the plugin's 512-byte path"},
    {"no bytes", [] { SetClientValue(REG_BINARY, ""); }, "", kFaultFound, "registry value",
     "the value \"Path\" (REG_BINARY) is empty: it holds no bytes", "starting with its drive"},
    {"only a terminator", [] { SetClientFolderValue(""); }, "", kFaultFound, "registry value",
     "the value \"Path\" (REG_SZ) is empty: it holds only a terminator"},
    // Empty or not by the text, never by the size: these two values are as long.
    {"a wide terminator", [] { SetClientValue(REG_SZ, std::string(2, '\0')); }, "", kFaultFound,
     "registry value", "the value \"Path\" (REG_SZ) is empty: its 2 bytes start with a terminator"},
    {"a folder of one letter", [] { SetClientFolderValue("C"); }, "", kFaultFound, "folder",
     "'C' is not fully qualified"},
    {"a variable left to expand",
     [] { SetClientValue(REG_EXPAND_SZ, std::string("%SystemDrive%\\Tracker") + '\0'); }, "",
     kFaultFound, "registry value",
     "(REG_EXPAND_SZ) holds '%SystemDrive%\\Tracker', but the plugin does not expand "
     "variables",
     "\"echo %SystemDrive%\\Tracker\" shows it"},
    // The advice quotes the value, escaped as the finding is.
    {"control bytes in the advice",
     [] { SetClientValue(REG_EXPAND_SZ, std::string("%SystemDrive%\\\x1b[2J") + '\0'); }, "",
     kFaultFound, "registry value",
     "(in a command prompt, \"echo %SystemDrive%\\\\x1b[2J\" shows it)"},
    {"a relative folder", [] { SetClientFolderValue("Tracker\\bin"); }, "", kFaultFound, "folder",
     "'Tracker\\bin' is not fully qualified: Windows would look for it from the host's "
     "program folder, the working folder and the PATH folders, so the plugin refuses it",
     "starting with its drive (C:\\...)"},
    {"a folder relative to a drive", [] { SetClientFolderValue("Z:tmp"); }, "", kFaultFound,
     "folder",
     "'Z:tmp' is not fully qualified: Windows would look for it from the working "
     "folder Windows keeps for that drive"},
    {"a Linux folder", [] { SetClientFolderValue("/home/user/tracker"); }, "", kFaultFound,
     "folder", "'/home/user/tracker' names no drive",
     "Under Wine, a Linux folder takes the Z:\\ form: store 'Z:\\home\\user\\tracker'"},
    {"a share named with slashes", [] { SetClientFolderValue("//server/share"); }, "", kFaultFound,
     "folder", "'//server/share' starts with two separators",
     "store it with backslashes: '\\\\server\\share'"},
    {"a share named with a backslash and a slash", [] { SetClientFolderValue("\\/server"); }, "",
     kFaultFound, "folder", "'\\/server' starts with two separators",
     "store it with backslashes: '\\\\server'"},
    // "Z:\", 242 letters and "\NPClient64.dll": the shortest path the loader refuses.
    {"a full path of exactly 260 characters",
     [] { SetClientFolderValue("Z:\\" + std::string(242, 'd')); }, "", kFaultFound, "full path",
     "is 260 characters long"},
    {"a full path of 260 characters or more", [] { SetClientFolderValue(DeepClientFolder()); }, "",
     kFaultFound, "full path", std::function<std::string()>([] {
       return "is " + DeepPathLength() +
              " characters long; the narrow loader the plugin uses opens no path of 260 "
              "characters or more (error 206)";
     })},
    {"no such folder", [] { SetClientFolderValue("Z:\\no\\such\\folder"); }, "", kFaultFound,
     "client file", "there is no folder 'Z:\\no\\such\\folder'"},
    {"a folder without a client", [] { SetClientFolderValue(SimClientFolder("")); }, "",
     kFaultFound, "client file", "there is no file at that path"},
    {"only the 32-bit client's name", [] { SetClientFolderValue(OnlyNPClientFolder()); }, "",
     kFaultFound, "client file",
     "the folder holds NPClient.dll, the 32-bit client, but no NPClient64.dll",
     "needs the 64-bit client"},
    {"a 32-bit client", [] { SetClientFolderValue(ClientForMachineFolder(0x14c)); }, "",
     kFaultFound, "client file",
     "a 32-bit library (machine 0x014c): the plugin, built for 64-bit x64, cannot load it"},
    {"an ARM64 client", [] { SetClientFolderValue(ClientForMachineFolder(0xaa64)); }, "",
     kFaultFound, "client file", "a library for another processor, not x64 (machine 0xaa64)"},
    {"a file that is no library", [] { SetClientFolderValue(NotADllClientFolder()); }, "",
     kFaultFound, "client file", "not a Windows DLL: the file has no PE header"},
    // The plugin reads the value through the ANSI code page: fullwidth dots become "..",
    // which would have it load a client from another folder, and a character the code
    // page lacks becomes '?'. Both are shown as the characters they are.
    {"look-alike dots in the stored folder",
     [] { SetClientFolderValueWide(Widened(SimClientFolder("full")) + L"\\\uff0e\uff0e\\full"); },
     "", kFaultFound, "folder", std::function<std::string()>([] {
       return " as '" + SimClientFolder("full") +
              "\\..\\full', a folder other than the stored one";
     }),
     {"'\xef\xbc\x8e' (U+FF0E) became '.' (U+002E), 2 times", Match::kDetailLine}},
    {"a character the code page lacks",
     [] { SetClientFolderValueWide(L"Z:\\tracker\\\u65e5"); }, "", kFaultFound, "folder",
     "the value holds 'Z:\\tracker\\\xe6\x97\xa5', but the plugin reads it through code page ",
     "'\xe6\x97\xa5' (U+65E5) became '?' (U+003F)"},
    // An escape byte in the value reaches the terminal as text.
    {"control bytes in the value", [] { SetClientFolderValue("Z:\\no\\\x1b[31mred\x7f"); }, "",
     kFaultFound, "client file", "there is no folder 'Z:\\no\\\\x1b[31mred\\x7f'"},
};
INSTANTIATE_TEST_SUITE_P(Registry, DoctorMisconfigurationTest,
                         ::testing::ValuesIn(kMisconfigurations), CaseLabel());

class DoctorClientVariantTest : public ProbeDoctorTest,
                                public ::testing::WithParamInterface<DoctorCase> {};

TEST_P(DoctorClientVariantTest, GetsItsVerdict) { Check(GetParam()); }

const DoctorCase kClientVariants[] = {
    {"full", [] { Folder("full"); }, "", kPassed, "", "Verdict: every step passed"},
    // The type is shown; the plugin reads any type's bytes as text.
    {"a folder stored as binary",
     [] { SetClientValueBytes(SimClientFolder("full") + std::string(1, '\0')); }, "", kPassed, "",
     "(REG_BINARY) holds", "the plugin ignores the type and reads the bytes as text"},
    // Only a variable is left unexpanded: the plugin takes such a value as it stands.
    {"a folder stored as REG_EXPAND_SZ",
     [] { SetClientValue(REG_EXPAND_SZ, SimClientFolder("full") + '\0'); }, "", kPassed, "",
     "(REG_EXPAND_SZ) holds"},
    // The first type number past the named ones.
    {"a folder stored as type 12", [] { SetClientValue(12, SimClientFolder("full") + '\0'); }, "",
     kPassed, "", "the value \"Path\" (registry type 12) holds"},
    {"a percent sign in a string value", [] { SetClientFolderValue(PercentSignClientFolder()); },
     "", kPassed, "", "Verdict: every step passed"},
    // The plugin's path from the command line, in the handshake step's details, escaped.
    {"a control byte in the plugin's path", [] { Folder("full"); }, "", kPassed, "",
     {std::function<std::string()>([] {
        std::string shown = ControlBytePluginPath();
        shown.replace(shown.find('\x7f'), 1, "\\x7f");
        return "in " + shown;
      }),
      Match::kDetailLine},
     "", "", std::function<std::string()>(ControlBytePluginPath)},
    {"altered handshake", [] { Folder("full"); }, "altered-signature", kFaultFound,
     "signature text 2",
     "differs from byte " + std::to_string(AlteredSignatureByte()) + " on: the client has '#'",
     // The plugin binds no entry point of a client it refused.
     "", "NP_GetData"},
    {"no NP_GetSignature", [] { Folder("without_NP_GetSignature"); }, "", kFaultFound,
     "NP_GetSignature", "without it the client cannot be verified"},
    {"no NP_RegisterWindowHandle", [] { Folder("without_NP_RegisterWindowHandle"); }, "",
     kFaultFound, "NP_RegisterWindowHandle", "without it tracking never starts"},
    {"no NP_RegisterProgramProfileID", [] { Folder("without_NP_RegisterProgramProfileID"); }, "",
     kFaultFound, "NP_RegisterProgramProfileID", "without it tracking never starts"},
    {"no NP_RequestData", [] { Folder("without_NP_RequestData"); }, "", kFaultFound,
     "NP_RequestData", "without it tracking never starts"},
    {"no NP_StartDataTransmission", [] { Folder("without_NP_StartDataTransmission"); }, "",
     kFaultFound, "NP_StartDataTransmission", "without it tracking never starts"},
    {"no NP_GetData", [] { Folder("without_NP_GetData"); }, "", kFaultFound, "NP_GetData",
     "without it no head pose is ever read"},
    // Optional ones are notes, and the verdict still passes.
    {"no NP_UnregisterWindowHandle", [] { Folder("without_NP_UnregisterWindowHandle"); }, "",
     kPassed, "", "", "", "", "", "NP_UnregisterWindowHandle"},
    {"no NP_QueryVersion", [] { Folder("without_NP_QueryVersion"); }, "", kPassed, "", "", "", "",
     "", "NP_QueryVersion"},
    {"no NP_StopCursor", [] { Folder("without_NP_StopCursor"); }, "", kPassed, "", "", "", "", "",
     "NP_StopCursor"},
    {"no NP_StopDataTransmission", [] { Folder("without_NP_StopDataTransmission"); }, "", kPassed,
     "", "", "", "", "", "NP_StopDataTransmission"},
};
INSTANTIATE_TEST_SUITE_P(Clients, DoctorClientVariantTest, ::testing::ValuesIn(kClientVariants),
                         CaseLabel());

TEST_F(ProbeDoctorTest, AHealthyClientPassesEveryStepWithNoNotes) {
  Folder("full");
  // Frames advance only while the doctor has data transmission started.
  const ProcessResult result =
      RunProcess(ProbeProgram(), {"doctor"}, {{"SIM_CLIENT_SCENARIO", "transmitting"}});
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, kPassed);
  EXPECT_TRUE(report.hasVerdict) << result.output;
  EXPECT_EQ(report.failedStep, "") << result.output;
  for (const ReportStep& step : report.steps) {
    EXPECT_EQ(step.outcome, "ok") << step.name << "\n" << result.output;
  }
  // The steps the plugin takes, each reported, in its order.
  const char* steps[] = {"registry key",
                         "registry value",
                         "folder",
                         "full path",
                         "client file",
                         "load",
                         "NP_GetSignature",
                         "signature text 1",
                         "signature text 2",
                         "NP_RegisterWindowHandle",
                         "NP_UnregisterWindowHandle",
                         "NP_RegisterProgramProfileID",
                         "NP_QueryVersion",
                         "NP_RequestData",
                         "NP_GetData",
                         "NP_StopCursor",
                         "NP_StartDataTransmission",
                         "NP_StopDataTransmission",
                         "start tracking",
                         "live frames",
                         "dropouts",
                         "stop tracking"};
  std::size_t previous = 0;
  for (const char* step : steps) {
    const std::size_t at = report.Position(step);
    ASSERT_NE(at, std::string::npos) << step << "\n" << result.output;
    EXPECT_GE(at, previous) << step;
    previous = at;
  }
  const StepExpectation expected[] = {
      {"registry value", "ok", "the value \"Path\" (REG_SZ) holds", Match::kSays},
      {"client file", "ok", "a 64-bit x64 DLL"},
      {"full path", "ok", SimClientFolder("full") + "\\NPClient64.dll"},
      // Two seconds at 60 reads per second; the first read has nothing to differ from.
      {"live frames", "ok", "frames read: 120 in "},
      {"live frames", "ok", "new frames (the frame signature changed): 119, "},
      {"start tracking", "ok", "profile id " + std::to_string(CLIENT_PROFILE_ID_VALUE) + " (0x"},
      {"start tracking", "ok", "NP_QueryVersion answered 0x0500"},
  };
  for (const StepExpectation& step : expected) {
    EXPECT_EQ(Unmet(report, step), "") << result.output;
  }
  // The client received the plugin's start sequence, once, and its stop sequence: told on
  // its standard error, which the report quotes as the client's own words.
  EXPECT_EQ(result.errors, "");
  const std::vector<std::string> told = {
      "simulated tracker client: NP_RegisterWindowHandle with a window",
      "simulated tracker client: NP_RegisterProgramProfileID " +
          std::to_string(CLIENT_PROFILE_ID_VALUE),
      "simulated tracker client: NP_QueryVersion",
      "simulated tracker client: NP_RequestData 6",
      "simulated tracker client: NP_StopCursor",
      "simulated tracker client: NP_StartDataTransmission",
      "simulated tracker client: NP_StopDataTransmission",
      "simulated tracker client: NP_UnregisterWindowHandle"};
  EXPECT_EQ(report.ClientWords(), told) << result.output;
}

struct LiveFramesCase {
  std::string label;  // the scenario
  unsigned long status;
  std::string failedStep;
  std::vector<StepExpectation> steps;
  std::vector<std::string> verdict = {};  // words of the verdict and its advice
};

// GoogleTest shows a case by its label.
void PrintTo(const LiveFramesCase& c, std::ostream* out) { *out << c.label; }

class DoctorLiveFramesTest : public ProbeDoctorTest,
                             public ::testing::WithParamInterface<LiveFramesCase> {};

// What the doctor says of the frames a started client delivers, over half a second.
TEST_P(DoctorLiveFramesTest, GetTheirVerdict) {
  const LiveFramesCase& c = GetParam();
  Folder("full");
  const ProcessResult result = RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "0.5"},
                                          {{"SIM_CLIENT_SCENARIO", c.label}});
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, c.status) << result.output;
  EXPECT_TRUE(report.hasVerdict) << result.output;
  EXPECT_EQ(report.failedStep, c.failedStep) << result.output;
  for (const StepExpectation& step : c.steps) {
    EXPECT_EQ(Unmet(report, step), "") << result.output;
  }
  for (const std::string& words : c.verdict) {
    EXPECT_TRUE(HoldsWords(report.verdict, words)) << words << "\n" << result.output;
  }
}

const LiveFramesCase kLiveFramesCases[] = {
    {"transmitting",
     kPassed,
     "",
     {{"live frames", "ok", "the camera will follow your head: new frames arrive at "},
      {"start tracking", "ok", "the tracker software was asked to send your head's pose"},
      {"live frames", "ok", "frames read: 30 in "},
      {"live frames", "ok", "status 0: 30 frames"},
      {"live frames", "ok", "new frames (the frame signature changed): 29, "},
      {"live frames", "ok", "yaw from 0.00 to 12287.00"},
      {"live frames", "ok", "roll from 0.00 to 0.00"}},
     {"Verdict: every step passed. When the host starts the plugin, it will find, verify and "
      "bind this client. Once the host's window is there, the camera will follow your head: "
      "new frames arrive at "}},
    {"still",
     kFaultFound,
     "live frames",
     {{"live frames", "FAIL",
       "the camera will not move: the tracker sent no new head pose in the whole sample (no new "
       "frame in 30 frames: the frame signature never changed)"},
      {"live frames", "FAIL", "yaw from 1000.00 to 1000.00"},
      {"stop tracking", "ok"}},
     {"The tracker software is not running or not tracking. Start it and check that its own "
      "preview follows your head, then start the host application; if the host was already "
      "running, restart it, since the plugin starts tracking only once, at the host's first "
      "window."}},
    {"no-pose",
     kFaultFound,
     "live frames",
     {{"live frames", "FAIL",
       "the camera will not move: the tracker reported in every frame that it could not see "
       "you (every frame had a nonzero status, status 1 in 15 frames, status 2 in 15 frames): "
       "the client answers but reports no pose"},
      {"live frames", "FAIL", "status 0: 0 frames"},
      {"live frames", "FAIL", "status 1: 15 frames"},
      {"live frames", "FAIL", "status 2: 15 frames"},
      {"live frames", "FAIL", "pose: no frame with status 0"},
      {"stop tracking", "ok"}}},
    {"motionless",
     kPassed,
     "",
     {{"live frames", "note", "new frames arrive ("},
      {"live frames", "note", "status 0: 30 frames"}},
     {"but no pose value changed: move your head while the doctor reads frames"}},
};
INSTANTIATE_TEST_SUITE_P(Scenarios, DoctorLiveFramesTest, ::testing::ValuesIn(kLiveFramesCases),
                         CaseLabel());

struct DropoutCase {
  std::string label;  // the scenario
  std::string sampleSeconds;
  std::string outcome;
  std::string finding;                 // a pattern: the times depend on when each read came
  std::vector<std::string> details;    // words of the lines under it
  std::vector<std::string> verdict;    // words of the verdict
};

// GoogleTest shows a case by its label.
void PrintTo(const DropoutCase& c, std::ostream* out) { *out << c.label; }

class DoctorDropoutsTest : public ProbeDoctorTest,
                           public ::testing::WithParamInterface<DropoutCase> {};

// A tracker that loses the user or stalls for a moment passes, with a note that says when
// and what the user saw, and the verdict says so; a healthy one gets none. (The times
// themselves are the dropout tally's own test; here a late read may shift them.)
TEST_P(DoctorDropoutsTest, AreNotedWithTheirTimes) {
  const DropoutCase& c = GetParam();
  Folder("full");
  const ProcessResult result = RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", c.sampleSeconds},
                                          {{"SIM_CLIENT_SCENARIO", c.label}});
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, kPassed) << result.output;
  const ReportStep* dropouts = report.Find("dropouts");
  ASSERT_NE(dropouts, nullptr) << result.output;
  EXPECT_EQ(dropouts->outcome, c.outcome) << result.output;
  EXPECT_TRUE(std::regex_match(dropouts->finding, std::regex(c.finding))) << result.output;
  for (const std::string& words : c.details) {
    EXPECT_TRUE(dropouts->Says(words)) << words << "\n" << result.output;
  }
  for (const std::string& words : c.verdict) {
    EXPECT_TRUE(HoldsWords(report.verdict, words)) << words << "\n" << result.output;
  }
}

#define SECONDS "[0-9]+\\.[0-9]{2} s"

const DropoutCase kDropoutCases[] = {
    {"sweep", "3", "ok", "none: the tracker saw you and sent new frames throughout the sample",
     {}, {"Verdict: every step passed. "}},
    // Lost from its step 40 to 69 of every 120: once in the sample.
    {"lost", "2.5", "note",
     "for " SECONDS ", " SECONDS " into the sample, the tracker reported that it could not see "
     "you: the camera drops to rest while it cannot",
     {" s: tracking lost (30 frames zeroed by a nonzero status, the first with status 1)",
      "check that the tracker's camera sees you the whole time"},
     {"Verdict: no step failed, but mind the note at \"dropouts\". ",
      "But the camera would not always follow you. For "}},
    // From its step 40, 90 repeats of one frame: held 60 times, then zeroed.
    {"frozen", "3", "note",
     "for " SECONDS ", " SECONDS " into the sample, the tracker sent no new frame: the camera "
     "stops following your head, and once the plugin has held the last pose for 60 repeated "
     "frames it drops to rest",
     {" s: no new frame (the frame signature did not change: 60 frames held, 30 zeroed after "
      "the hold)",
      "check that the tracker software's own preview moves smoothly the whole time"},
     {"Verdict: no step failed, but mind the note at \"dropouts\". "}},
};
#undef SECONDS
INSTANTIATE_TEST_SUITE_P(Scenarios, DoctorDropoutsTest, ::testing::ValuesIn(kDropoutCases),
                         CaseLabel());

TEST_F(ProbeDoctorTest, NoLiveStageWithoutSampleSecondsOrAfterAFailedStep) {
  Folder("without_NP_GetData");
  const ProcessResult failed =
      RunProcess(ProbeProgram(), {"doctor"}, {{"SIM_CLIENT_SCENARIO", "transmitting"}});
  const DoctorReport failedReport = ParseDoctorReport(failed.output);
  EXPECT_EQ(failedReport.failedStep, "NP_GetData");
  EXPECT_EQ(failedReport.Find("start tracking"), nullptr) << failed.output;
  EXPECT_FALSE(failedReport.Says("start tracking")) << failed.output;
  EXPECT_EQ(failedReport.ClientWords(), std::vector<std::string>());  // transmission never started

  Folder("full");
  const ProcessResult skipped = RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "0"},
                                           {{"SIM_CLIENT_SCENARIO", "transmitting"}});
  EXPECT_EQ(skipped.exitStatus, kPassed);
  EXPECT_TRUE(HoldsWords(ParseDoctorReport(skipped.output).verdict,
                         "Live frames were not read (--sample-seconds 0)."))
      << skipped.output;
  EXPECT_EQ(ParseDoctorReport(skipped.output).ClientWords(), std::vector<std::string>());
}

// A sample shorter than the time between two reads still reads two frames, the fewest
// that can tell a new frame from a repeated one.
TEST_F(ProbeDoctorTest, ShortestSampleReadsTwoFrames) {
  Folder("full");
  const ProcessResult result = RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "0.001"},
                                          {{"SIM_CLIENT_SCENARIO", "transmitting"}});
  EXPECT_TRUE(ParseDoctorReport(result.output).StepSays("live frames", "frames read: 2 in"))
      << result.output;
}

// A fresh folder under the system's temporary folder, removed with what it holds.
class ScratchFolder {
 public:
  ScratchFolder() {
    char temporary[MAX_PATH];
    GetTempPathA(MAX_PATH, temporary);
    path_ =
        std::string(temporary) + "trackir-doctor-texts-" + std::to_string(GetCurrentProcessId());
    Clear();
  }
  ~ScratchFolder() { Clear(); }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  void Clear() const {
    DeleteFileA(File("signature_text1.txt").c_str());
    DeleteFileA(File("signature_text2.txt").c_str());
    RemoveDirectoryA(path_.c_str());
  }
  std::string path_;
};

// The file's bytes; "missing" when it cannot be opened.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "missing";
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(ProbeDoctorTest, SaveTextsWritesTheClientsTextsWithoutTerminators) {
  Folder("full");
  const ScratchFolder folder;
  const ProcessResult result = RunProcess(
      ProbeProgram(), {"doctor", "--sample-seconds", "0", "--save-texts", folder.Path()}, {});
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, kPassed) << result.output;
  EXPECT_EQ(report.Outcome("save texts"), "ok") << result.output;
  constexpr unsigned char text1[] = {CLIENT_SIGNATURE_TEXT1_BYTES};
  constexpr unsigned char text2[] = {CLIENT_SIGNATURE_TEXT2_BYTES};
  EXPECT_EQ(FileBytes(folder.File("signature_text1.txt")),
            std::string(reinterpret_cast<const char*>(text1), sizeof text1 - 1));
  EXPECT_EQ(FileBytes(folder.File("signature_text2.txt")),
            std::string(reinterpret_cast<const char*>(text2), sizeof text2 - 1));
  // Under Wine the configure command names the files as Linux does, and says what such a
  // build accepts.
  const ReportStep* saved = report.Find("save texts");
  ASSERT_NE(saved, nullptr) << result.output;
  const auto command =
      std::find_if(saved->details.begin(), saved->details.end(), [](const std::string& line) {
        return HoldsWords(line, "scripts/build.sh -DCLIENT_SIGNATURE_TEXT1_FILE=/");
      });
  ASSERT_NE(command, saved->details.end()) << result.output;
  const std::string lastFile = "/signature_text2.txt";
  EXPECT_EQ(command->substr(command->size() - std::min(command->size(), lastFile.size())),
            lastFile)
      << *command;
  EXPECT_TRUE(saved->Says("A plugin built so accepts any library that answers these texts, "
                          "so capture them from the tracker vendor's installed client"))
      << result.output;
}

struct UnsavableCase {
  std::string label;
  std::function<void()> stage;
  std::string scenario;
  std::string finding;
};

// GoogleTest shows a case by its label.
void PrintTo(const UnsavableCase& c, std::ostream* out) { *out << c.label; }

class DoctorUnsavableTextsTest : public ProbeDoctorTest,
                                 public ::testing::WithParamInterface<UnsavableCase> {};

TEST_P(DoctorUnsavableTextsTest, SaveTextsWritesNothing) {
  const UnsavableCase& c = GetParam();
  const ScratchFolder folder;
  RemoveClientKey();
  c.stage();
  const ProcessResult result = RunProcess(ProbeProgram(), {"doctor", "--save-texts", folder.Path()},
                                          {{"SIM_CLIENT_SCENARIO", c.scenario}});
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, kFaultFound);
  EXPECT_EQ(Unmet(report, {"save texts", "FAIL", c.finding}), "") << result.output;
  EXPECT_EQ(FileBytes(folder.File("signature_text1.txt")), "missing");
  EXPECT_EQ(FileBytes(folder.File("signature_text2.txt")), "missing");
}

// Texts the build's configure step would refuse, and no client to ask.
const UnsavableCase kUnsavableCases[] = {
    {"empty and unterminated texts", [] { Folder("full"); }, "unsavable-signature",
     "nothing written: the client's text 1 is empty, which the build's configure step "
     "refuses, and its text 2 has no terminator within its 200 bytes"},
    {"no client", [] {}, "", "nothing written: no client answered NP_GetSignature"},
};
INSTANTIATE_TEST_SUITE_P(Texts, DoctorUnsavableTextsTest, ::testing::ValuesIn(kUnsavableCases),
                         CaseLabel());

}  // namespace
