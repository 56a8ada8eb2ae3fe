// The doctor outlives a client that hangs, faults, writes past its records, answers too
// slowly or sends pose values that are no numbers: each case ends within its time
// limits with the step that failed and the call it was in, every step before it printed,
// and a line that says whether the stop sequence could run.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "child_process.h"
#include "client_registry_value.h"
#include "doctor_report.h"
#include "probe_test_paths.h"

namespace {

struct HostileCase {
  std::string label;
  std::vector<std::pair<std::string, std::string>> client;  // the simulated client's settings
  std::string failedStep;                                   // "": every step passed
  std::vector<StepExpectation> steps;                       // each as the report gives it
  std::vector<std::string> verdict = {};                    // words of the verdict's advice
  std::string lastPassedStep = "load";                      // printed before the failure
  double callLimit = 0;  // seconds the probe waits for the call that hangs; 0: none hangs
};

// GoogleTest shows a case by its label.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }

class ProbeDoctorHostileClientTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

constexpr char kSignatureHangs[] = "NP_GetSignature did not return within ";
constexpr char kAccessViolation[] = "faulted: exception 0xC0000005 (access violation) at NPClient64.dll+0x";
const StepExpectation kNothingToStop{"stop tracking", "ok", "tracking had not been started"};
const StepExpectation kStoppedAside{
    "stop tracking", "ok",
    "stopped data transmission, unregistered the window and released the client, on a thread "
    "of its own"};
const StepExpectation kStopped{
    "stop tracking", "ok",
    "stopped data transmission, unregistered the window and released the client",
    Match::kWholeFinding};

// Whether every "NPClient64.dll+0x..." in the output is below 1 MB, the largest the
// simulated client's image could be; an address in a 64-bit process is far above.
bool PlacesAreOffsets(const std::string& output) {
  const std::string place = "NPClient64.dll+0x";
  for (std::size_t at = output.find(place); at != std::string::npos;
       at = output.find(place, at + 1)) {
    if (std::stoull(output.substr(at + place.size()), nullptr, 16) >= 0x100000) return false;
  }
  return true;
}

TEST_P(ProbeDoctorHostileClientTest, EndsWithTheStepAndTheCall) {
  const HostileCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  const ProcessResult result =
      RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "1"}, c.client);
  ASSERT_TRUE(result.started);
  const DoctorReport report = ParseDoctorReport(result.output);
  EXPECT_EQ(result.exitStatus, c.failedStep.empty() ? 0u : 1u) << result.output << result.errors;
  EXPECT_TRUE(report.hasVerdict) << result.output;
  EXPECT_EQ(report.failedStep, c.failedStep) << result.output;
  for (const StepExpectation& expected : c.steps) {
    EXPECT_EQ(Unmet(report, expected), "") << result.output;
  }
  for (const std::string& words : c.verdict) {
    EXPECT_TRUE(HoldsWords(report.verdict, words)) << words << "\n" << result.output;
  }
  // A hung call is given up at its limit: the finding says how long it ran, a little past
  // the limit on a loaded machine, never as long as the next limit up.
  if (c.callLimit > 0) {
    const ReportStep* failed = report.Find(c.failedStep);
    ASSERT_NE(failed, nullptr) << result.output;
    const double ran = SecondsAfter(failed->finding, "did not return within ");
    EXPECT_GE(ran, c.callLimit) << failed->finding;
    EXPECT_LT(ran, 2 * c.callLimit) << failed->finding;
  }
  // The steps before the failure were printed as they ended.
  EXPECT_EQ(report.Outcome(c.lastPassedStep), "ok") << result.output;
  // The stop sequence's line, when there is one, comes after the step that failed.
  const std::size_t stopLine = report.Position("stop tracking");
  if (!c.failedStep.empty() && c.failedStep != "stop tracking" && stopLine != std::string::npos) {
    EXPECT_EQ(report.Outcome(c.failedStep), "FAIL") << result.output;
    EXPECT_LT(report.Position(c.failedStep), stopLine) << result.output;
  }
  // A fault's place is an offset into the client's image, not an address.
  EXPECT_TRUE(PlacesAreOffsets(result.output)) << result.output;
  // No crash report of the system's.
  EXPECT_EQ(result.errors.find("Unhandled exception"), std::string::npos) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeDoctorHostileClientTest,
    ::testing::Values(
        // The client's start-up code runs in LoadLibraryA, after every step before it
        // was printed. Windows' loader catches a fault there, and the load only fails.
        HostileCase{"start-up code hangs",
                    {{"SIM_CLIENT_HANG_IN", "DllMain"}},
                    "load",
                    {{"load", "FAIL", "LoadLibraryA did not return within "}, kNothingToStop},
                    {"The tracker client hung in LoadLibraryA."},
                    "client file",
                    5.0},
        HostileCase{"start-up code faults",
                    {{"SIM_CLIENT_FAULT_IN", "DllMain"}},
                    "load",
                    {{"load", "FAIL", std::string("LoadLibraryA ") + kAccessViolation},
                     {"load", "FAIL",
                      "in the client's start-up code; Windows could not load it (error 998"}},
                    {"The tracker client faulted in LoadLibraryA."},
                    "client file"},
        HostileCase{"handshake hangs",
                    {{"SIM_CLIENT_HANG_IN", "NP_GetSignature"}},
                    "NP_GetSignature",
                    {{"NP_GetSignature", "FAIL", kSignatureHangs}, kNothingToStop},
                    {"Restart the tracker software"},
                    "load",
                    5.0},
        HostileCase{"handshake faults",
                    {{"SIM_CLIENT_FAULT_IN", "NP_GetSignature"}},
                    "NP_GetSignature",
                    {{"NP_GetSignature", "FAIL", std::string("NP_GetSignature ") + kAccessViolation},
                     kNothingToStop}},
        HostileCase{"handshake record overrun",
                    {{"SIM_CLIENT_OVERRUN_IN", "NP_GetSignature"},
                     {"SIM_CLIENT_OVERRUN_BYTES", "24"}},
                    "NP_GetSignature",
                    {{"NP_GetSignature", "FAIL",
                      "NP_GetSignature wrote 24 bytes past the end of the 400-byte handshake record"}},
                    {"overwrite the plugin's own data"}},
        HostileCase{"start sequence hangs",
                    {{"SIM_CLIENT_HANG_IN", "NP_RequestData"}},
                    "start tracking",
                    {{"start tracking", "FAIL", "NP_RequestData did not return within "},
                     kStoppedAside},
                    {},
                    "load",
                    5.0},
        HostileCase{"frame hangs",
                    {{"SIM_CLIENT_SCENARIO", "sweep"}, {"SIM_CLIENT_HANG_IN", "NP_GetData:10"}},
                    "live frames",
                    {{"start tracking", "ok"},
                     {"live frames", "FAIL", "NP_GetData did not return within "},
                     kStoppedAside},
                    {"which would freeze with it"},
                    "load",
                    0.5},
        HostileCase{"frame faults",
                    {{"SIM_CLIENT_SCENARIO", "sweep"}, {"SIM_CLIENT_FAULT_IN", "NP_GetData:10"}},
                    "live frames",
                    {{"live frames", "FAIL", std::string("NP_GetData ") + kAccessViolation},
                     kStoppedAside}},
        HostileCase{"stop sequence hangs",
                    {{"SIM_CLIENT_SCENARIO", "sweep"},
                     {"SIM_CLIENT_HANG_IN", "NP_StopDataTransmission"}},
                    "stop tracking",
                    {{"live frames", "ok"},
                     {"stop tracking", "FAIL", "NP_StopDataTransmission did not return within "}},
                    {"The tracker may still be transmitting."},
                    "load",
                    5.0},
        // The overrun decides before the slowness: it would overwrite the plugin's stack.
        HostileCase{"frame record overrun by a slow client",
                    {{"SIM_CLIENT_SCENARIO", "sweep"},
                     {"SIM_CLIENT_OVERRUN_IN", "NP_GetData"},
                     {"SIM_CLIENT_CALL_MILLISECONDS", "100"}},
                    "live frames",
                    {{"live frames", "FAIL",
                      "NP_GetData wrote 16 bytes past the end of the 80-byte frame record at read 1"},
                     kStopped}},
        // A second's sample takes about a second still: time, not a count of reads. The
        // slowness decides before the statuses: the host would stall whatever the frames hold.
        HostileCase{"slow client without a pose",
                    {{"SIM_CLIENT_SCENARIO", "no-pose"}, {"SIM_CLIENT_CALL_MILLISECONDS", "100"}},
                    "live frames",
                    {{"live frames", "FAIL", "the median NP_GetData call took 10"},
                     {"live frames", "FAIL", "longer than the 16.7 ms the host can wait per update"},
                     {"live frames", "FAIL", "the slowest call would have stalled the host's update"},
                     kStopped}},
        HostileCase{"not a number",
                    {{"SIM_CLIENT_SCENARIO", "not-a-number"}},
                    "live frames",
                    {{"live frames", "FAIL", "with status 0 was a finite number"},
                     {"live frames", "FAIL", "yaw no finite value; "},
                     {"live frames", "FAIL", "frames not a number"}}},
        HostileCase{"infinite",
                    {{"SIM_CLIENT_SCENARIO", "infinite"}},
                    "live frames",
                    {{"live frames", "FAIL", "with status 0 was a finite number"},
                     {"live frames", "FAIL", "z no finite value; "},
                     {"live frames", "FAIL", "frames infinite"}}},
        // Frames that never change decide before their values, which the host would get
        // only until the plugin's hold ends.
        HostileCase{"still and not a number",
                    {{"SIM_CLIENT_SCENARIO", "still-not-a-number"}},
                    "live frames",
                    {{"live frames", "FAIL", ": the frame signature never changed"},
                     {"live frames", "FAIL", "yaw no finite value; "},
                     {"live frames", "FAIL", "frames not a number"}}},
        // A NaN first is counted, and the moves after it still count.
        HostileCase{"NaN first",
                    {{"SIM_CLIENT_SCENARIO", "nan-first"}},
                    "",
                    {{"live frames", "ok", "new frames arrive"},
                     {"live frames", "ok", "yaw from -12287.00 to 12287.00; 1 frame not a number"}}},
        HostileCase{"many statuses",
                    {{"SIM_CLIENT_SCENARIO", "many-statuses"}},
                    "live frames",
                    {{"live frames", "FAIL", "and 35 other statuses", Match::kDetailLine}},
                    {"status 5 in 2 frames, and 35 other statuses): the client answers but "
                     "reports no pose."}}),
    CaseLabel());

}  // namespace
