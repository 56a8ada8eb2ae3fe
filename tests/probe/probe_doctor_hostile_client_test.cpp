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
#include "doctor_output.h"
#include "probe_test_paths.h"

namespace {

struct HostileCase {
  std::string label;
  std::vector<std::pair<std::string, std::string>> client;  // the simulated client's settings
  std::string failedStep;                                   // "": every step passed
  std::vector<std::string> fragments;                       // each somewhere in the output
  std::string lastPassedStep = "load";                      // printed before the failure
};

// GoogleTest shows a case by its label.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }

class ProbeDoctorHostileClientTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  void TearDown() override { RemoveClientKey(); }
};

constexpr char kSignatureHangs[] = "NP_GetSignature did not return within 5.0 s";
constexpr char kNothingToStop[] = "ok    stop tracking                tracking had not been started";
constexpr char kStoppedAside[] =
    "ok    stop tracking                stopped data transmission, unregistered the window and "
    "released the client, on a thread of its own";
constexpr char kStopped[] =
    "ok    stop tracking                stopped data transmission, unregistered the window and "
    "released the client\r\n";
constexpr char kAccessViolation[] = "faulted: exception 0xC0000005 (access violation) at NPClient64.dll+0x";

TEST_P(ProbeDoctorHostileClientTest, EndsWithTheStepAndTheCall) {
  const HostileCase& c = GetParam();
  SetClientFolderValue(SimClientFolder("full"));
  const ProcessResult result =
      RunProcess(ProbeProgram(), {"doctor", "--sample-seconds", "1"}, c.client);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.exitStatus, c.failedStep.empty() ? 0u : 1u) << result.output << result.errors;
  EXPECT_EQ(FailedStep(result.output), c.failedStep) << result.output;
  for (const std::string& fragment : c.fragments) {
    EXPECT_NE(result.output.find(fragment), std::string::npos) << fragment << "\n" << result.output;
  }
  // The steps before the failure were printed as they ended.
  EXPECT_EQ(StepLine(result.output, c.lastPassedStep).find("  ok    " + c.lastPassedStep), 0u)
      << result.output;
  // The stop sequence's line, when there is one, comes after the step that failed.
  const std::size_t stopLine = result.output.find("  stop tracking ");
  if (!c.failedStep.empty() && c.failedStep != "stop tracking" && stopLine != std::string::npos) {
    EXPECT_LT(result.output.find("FAIL  " + c.failedStep + " "), stopLine) << result.output;
  }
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
                    {"FAIL  load                         LoadLibraryA did not return within 5.0 s",
                     kNothingToStop, "The tracker client hung in LoadLibraryA."},
                    "client file"},
        HostileCase{"start-up code faults",
                    {{"SIM_CLIENT_FAULT_IN", "DllMain"}},
                    "load",
                    {std::string("FAIL  load                         LoadLibraryA ") +
                         kAccessViolation,
                     "in the client's start-up code; Windows could not load it (error 998",
                     "The tracker client faulted in LoadLibraryA."},
                    "client file"},
        HostileCase{"handshake hangs",
                    {{"SIM_CLIENT_HANG_IN", "NP_GetSignature"}},
                    "NP_GetSignature",
                    {std::string("FAIL  NP_GetSignature              ") + kSignatureHangs,
                     kNothingToStop, "Restart the tracker software"}},
        HostileCase{"handshake faults",
                    {{"SIM_CLIENT_FAULT_IN", "NP_GetSignature"}},
                    "NP_GetSignature",
                    {std::string("NP_GetSignature ") + kAccessViolation, kNothingToStop}},
        HostileCase{"handshake record overrun",
                    {{"SIM_CLIENT_OVERRUN_IN", "NP_GetSignature"},
                     {"SIM_CLIENT_OVERRUN_BYTES", "24"}},
                    "NP_GetSignature",
                    {"NP_GetSignature wrote 24 bytes past the end of the 400-byte handshake record",
                     "overwrite the plugin's own data"}},
        HostileCase{"start sequence hangs",
                    {{"SIM_CLIENT_HANG_IN", "NP_RequestData"}},
                    "start tracking",
                    {"FAIL  start tracking               NP_RequestData did not return within 5.0 s",
                     kStoppedAside}},
        HostileCase{"frame hangs",
                    {{"SIM_CLIENT_SCENARIO", "sweep"}, {"SIM_CLIENT_HANG_IN", "NP_GetData:10"}},
                    "live frames",
                    {"ok    start tracking", "NP_GetData did not return within 0.5 s",
                     kStoppedAside, "which would freeze with it"}},
        HostileCase{"frame faults",
                    {{"SIM_CLIENT_SCENARIO", "sweep"}, {"SIM_CLIENT_FAULT_IN", "NP_GetData:10"}},
                    "live frames",
                    {std::string("NP_GetData ") + kAccessViolation, kStoppedAside}},
        HostileCase{"stop sequence hangs",
                    {{"SIM_CLIENT_SCENARIO", "sweep"},
                     {"SIM_CLIENT_HANG_IN", "NP_StopDataTransmission"}},
                    "stop tracking",
                    {"ok    live frames",
                     "FAIL  stop tracking                NP_StopDataTransmission did not return "
                     "within 5.0 s",
                     "The tracker may still be transmitting."}},
        // The overrun decides before the slowness: it would overwrite the plugin's stack.
        HostileCase{"frame record overrun by a slow client",
                    {{"SIM_CLIENT_SCENARIO", "sweep"},
                     {"SIM_CLIENT_OVERRUN_IN", "NP_GetData"},
                     {"SIM_CLIENT_CALL_MILLISECONDS", "100"}},
                    "live frames",
                    {"NP_GetData wrote 16 bytes past the end of the 80-byte frame record at read 1",
                     kStopped}},
        // A second's sample takes about a second still: time, not a count of reads. The
        // slowness decides before the statuses: the host would stall whatever the frames hold.
        HostileCase{"slow client without a pose",
                    {{"SIM_CLIENT_SCENARIO", "no-pose"}, {"SIM_CLIENT_CALL_MILLISECONDS", "100"}},
                    "live frames",
                    {"the median NP_GetData call took 10",
                     "longer than the 16.7 ms the host can wait per update",
                     "the slowest call would have stalled the host's update", kStopped}},
        HostileCase{"not a number",
                    {{"SIM_CLIENT_SCENARIO", "not-a-number"}},
                    "live frames",
                    {"with status 0 was a finite number", "yaw   no finite value; ", "frames not a number"}},
        HostileCase{"infinite",
                    {{"SIM_CLIENT_SCENARIO", "infinite"}},
                    "live frames",
                    {"with status 0 was a finite number", "z     no finite value; ", "frames infinite"}},
        // Frames that never change decide before their values, which the host would get
        // only until the plugin's hold ends.
        HostileCase{"still and not a number",
                    {{"SIM_CLIENT_SCENARIO", "still-not-a-number"}},
                    "live frames",
                    {": the frame signature never changed", "yaw   no finite value; ",
                     "frames not a number"}},
        // A NaN first is counted, and the moves after it still count.
        HostileCase{"NaN first",
                    {{"SIM_CLIENT_SCENARIO", "nan-first"}},
                    "",
                    {"ok    live frames                  new frames arrive",
                     "yaw   from -12287.00 to 12287.00; 1 frame not a number"}},
        HostileCase{"many statuses",
                    {{"SIM_CLIENT_SCENARIO", "many-statuses"}},
                    "live frames",
                    {"status 5 in 2 frames, and 35 other statuses): the client answers but reports no "
                     "pose.",
                     "        and 35 other statuses\r\n"}}),
    CaseLabel());

}  // namespace
