// The words for a worker that did not finish: the call, the exception code, whether the
// stop sequence ran, and the advice to restart the tracker software.
#include <gtest/gtest.h>

#include <string>

#include "tools/probe/checks/worker/worker_end_words.h"

namespace {

using probe::WorkerOutcome;
using End = WorkerOutcome::End;
using Stop = WorkerOutcome::Stop;

WorkerOutcome Outcome(End end, const std::string& call, Stop stop) {
  WorkerOutcome outcome;
  outcome.end = end;
  outcome.call = call;
  outcome.step = call.empty() ? "" : "live frames";
  outcome.callSeconds = 0.52;
  outcome.stop = stop;
  return outcome;
}

struct WordsCase {
  std::string name;
  WorkerOutcome outcome;
  std::string step;
  std::string finding;
  std::string stopFinding;
  std::string inAdvice;
  std::string notInAdvice = "";  // "": nothing
  bool trackingMayRun = true;    // the step is one in which tracking may have started
};

void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.name; }

class WorkerEndWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WorkerEndWordsTest, SaysWhatHappened) {
  const WordsCase& c = GetParam();
  const probe::EndWords words = probe::DescribeWorkerEnd(
      c.outcome, "start tracking", "stop tracking",
      {"start tracking", "live frames", "stop tracking"});
  EXPECT_EQ(words.step, c.step);
  EXPECT_EQ(words.finding, c.finding);
  EXPECT_EQ(words.stopFinding, c.stopFinding);
  EXPECT_EQ(words.stopRan,
            !c.trackingMayRun || (c.outcome.stop == Stop::kRan && c.step != "stop tracking"));
  EXPECT_NE(words.advice.find(c.inAdvice), std::string::npos) << words.advice;
  if (!c.notInAdvice.empty()) {
    EXPECT_EQ(words.advice.find(c.notInAdvice), std::string::npos) << words.advice;
  }
}

WorkerOutcome Faulted(const std::string& call, Stop stop) {
  WorkerOutcome outcome = Outcome(End::kFaulted, call, stop);
  outcome.code = 0xC0000005;
  outcome.where = "NPClient64.dll+0x319F";
  return outcome;
}

WorkerOutcome StoppedAndReported() {
  WorkerOutcome outcome = Outcome(End::kCallHung, "NP_GetData", Stop::kRan);
  outcome.stopReport = {"stopped data transmission"};
  return outcome;
}

WorkerOutcome FaultedAndStopped() {
  WorkerOutcome outcome = Faulted("NP_GetData", Stop::kRan);
  outcome.stopReport = {"stopped data transmission"};
  return outcome;
}

WorkerOutcome StopHung() {
  WorkerOutcome outcome = Outcome(End::kInterrupted, "NP_GetData", Stop::kNotFinished);
  outcome.stopCall = "NP_StopDataTransmission";
  return outcome;
}

WorkerOutcome HungInTheStop() {
  WorkerOutcome outcome = Outcome(End::kCallHung, "NP_StopDataTransmission", Stop::kRan);
  outcome.step = "stop tracking";
  return outcome;
}

WorkerOutcome Ended() {
  WorkerOutcome outcome = Outcome(End::kEnded, "NP_StartDataTransmission", Stop::kNotAsked);
  outcome.step = "start tracking";
  outcome.code = 0xC00000FD;
  return outcome;
}

WorkerOutcome EndedInTheHandshake() {
  WorkerOutcome outcome = Outcome(End::kEnded, "NP_GetSignature", Stop::kNotAsked);
  outcome.step = "NP_GetSignature";
  outcome.code = 1;
  return outcome;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerEndWordsTest,
    ::testing::Values(
        WordsCase{"hung_and_stopped", StoppedAndReported(), "live frames",
                  "NP_GetData did not return within 0.5 s",
                  "stopped data transmission, on a thread of its own while the client's call had "
                  "not returned",
                  "freeze"},
        WordsCase{"faulted_before_tracking", Faulted("NP_GetData", Stop::kRan), "live frames",
                  "NP_GetData faulted: exception 0xC0000005 (access violation) at "
                  "NPClient64.dll+0x319F",
                  "tracking had not been started: nothing to stop", "Restart the tracker software"},
        WordsCase{"faulted_and_stopped", FaultedAndStopped(), "live frames",
                  "NP_GetData faulted: exception 0xC0000005 (access violation) at "
                  "NPClient64.dll+0x319F",
                  "stopped data transmission, on a thread of its own after the client's call "
                  "faulted",
                  "Restart the tracker software"},
        WordsCase{"interrupted_and_the_stop_hung", StopHung(), "live frames",
                  "Ctrl+C ended the run while NP_GetData had not returned after 0.5 s",
                  "could not run: NP_StopDataTransmission did not return either",
                  "The tracker may still be transmitting. Restart the tracker software"},
        WordsCase{"ended_in_a_call", Ended(), "start tracking",
                  "the doctor's worker process ended in NP_StartDataTransmission, with exit status "
                  "0xC00000FD (stack overflow)",
                  "could not run: the doctor's worker process, which held the client, had ended",
                  "ended the process in NP_StartDataTransmission"},
        // The stop sequence itself hung: it is not said to have run.
        WordsCase{"hung_in_the_stop", HungInTheStop(), "stop tracking",
                  "NP_StopDataTransmission did not return within 0.5 s",
                  "could not finish: NP_StopDataTransmission did not return",
                  "The tracker may still be transmitting."},
        // The client ended the process before tracking could start: nothing is said to be
        // still transmitting.
        WordsCase{"ended_before_tracking", EndedInTheHandshake(), "NP_GetSignature",
                  "the doctor's worker process ended in NP_GetSignature, with exit status "
                  "0x00000001",
                  "tracking had not been started: nothing to stop",
                  "ended the process in NP_GetSignature", "may still be transmitting", false},
        // No client call in progress: the doctor's own fault, named after the stage.
        WordsCase{"the_doctor_faulted", Faulted("", Stop::kRan), "start tracking",
                  "the doctor itself faulted: exception 0xC0000005 (access violation) at "
                  "NPClient64.dll+0x319F",
                  "tracking had not been started: nothing to stop", "please report it"}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return info.param.name; });

}  // namespace
