#include "tools/probe/checks/worker/worker_end_words.h"

#include <cstdio>

namespace probe {

namespace {

struct ExceptionName {
  unsigned long code;
  const char* name;
};

constexpr ExceptionName kExceptionNames[] = {
    {0xC0000005, "access violation"},
    {0xC00000FD, "stack overflow"},
    {0xC0000409, "stack buffer overrun"},
    {0xC0000374, "heap corruption"},
    {0xC000001D, "illegal instruction"},
    {0xC0000096, "privileged instruction"},
    {0xC0000094, "integer division by zero"},
    {0xC0000095, "integer overflow"},
    {0xC000008E, "floating-point division by zero"},
    {0xC0000090, "floating-point invalid operation"},
    {0x80000003, "breakpoint"},
    {0xE06D7363, "a C++ exception no one caught"},
};

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

std::string InTheHost(const WorkerOutcome& outcome) {
  return outcome.end == WorkerOutcome::End::kFaulted || outcome.end == WorkerOutcome::End::kEnded
             ? " The plugin makes the same call inside the host, which would end with it. "
             : " The plugin makes the same call inside the host, which would freeze with it. ";
}

std::string StopFinding(const WorkerOutcome& outcome) {
  switch (outcome.stop) {
    case WorkerOutcome::Stop::kRan:
      if (outcome.stopReport.empty()) return "tracking had not been started: nothing to stop";
      return outcome.stopReport.front() +
             (outcome.end == WorkerOutcome::End::kFaulted
                  ? ", on a thread of its own after the client's call faulted"
                  : ", on a thread of its own while the client's call had not returned");
    case WorkerOutcome::Stop::kNotFinished:
      return "could not run: " +
             (outcome.stopCall.empty() ? std::string("it did not finish in time")
                                       : outcome.stopCall + " did not return either");
    case WorkerOutcome::Stop::kFaulted:
      return "could not run: it faulted too (exception " + DescribeExceptionCode(outcome.stopCode) +
             ")";
    case WorkerOutcome::Stop::kNotAsked:
      break;
  }
  return "could not run: the doctor's worker process, which held the client, had ended";
}

}  // namespace

std::string DescribeExceptionCode(unsigned long code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", code);
  for (const ExceptionName& known : kExceptionNames) {
    if (known.code == code) return std::string(hex) + " (" + known.name + ")";
  }
  return hex;
}

EndWords DescribeWorkerEnd(const WorkerOutcome& outcome, const std::string& stage,
                           const std::string& stopStep,
                           const std::vector<std::string>& trackingSteps) {
  EndWords words;
  words.step = outcome.step.empty() ? stage : outcome.step;
  const bool inCall = !outcome.call.empty();
  const std::string call = outcome.call;
  switch (outcome.end) {
    case WorkerOutcome::End::kCallHung:
      words.finding = call + " did not return within " + Seconds(outcome.callSeconds);
      break;
    case WorkerOutcome::End::kInterrupted:
      words.finding = "Ctrl+C ended the run while " + call + " had not returned after " +
                      Seconds(outcome.callSeconds);
      break;
    case WorkerOutcome::End::kStageOverran:
      words.finding = "the stage did not end within " + Seconds(outcome.callSeconds) +
                      (inCall ? ", in " + call : std::string());
      break;
    case WorkerOutcome::End::kFaulted:
      words.finding = (inCall ? call : std::string("the doctor itself")) + " faulted: exception " +
                      DescribeExceptionCode(outcome.code) +
                      (outcome.where.empty() ? std::string() : " at " + outcome.where);
      break;
    case WorkerOutcome::End::kEnded:
    case WorkerOutcome::End::kFinished:
      words.finding = "the doctor's worker process ended " +
                      (inCall ? "in " + call : std::string("unexpectedly")) +
                      ", with exit status " + DescribeExceptionCode(outcome.code);
      break;
  }
  words.stopRan = outcome.stop == WorkerOutcome::Stop::kRan && words.step != stopStep;
  words.stopFinding = words.step == stopStep
                          ? "could not finish: " + (inCall ? call : std::string("it")) +
                                (outcome.end == WorkerOutcome::End::kFaulted ? " faulted"
                                                                             : " did not return")
                          : StopFinding(outcome);
  bool mayTrack = trackingSteps.empty();
  for (const std::string& step : trackingSteps) mayTrack = mayTrack || step == words.step;
  if (!mayTrack) {
    // The worker ended before tracking could start: there is nothing it left running.
    words.stopRan = true;
    words.stopFinding = "tracking had not been started: nothing to stop";
  }
  if (!inCall && outcome.end == WorkerOutcome::End::kFaulted) {
    words.advice = "This is a fault in the doctor, not in the tracker client: please report it "
                   "with this output.";
  } else {
    const char* what = outcome.end == WorkerOutcome::End::kFaulted ? "faulted"
                       : outcome.end == WorkerOutcome::End::kEnded  ? "ended the process"
                                                                    : "hung";
    words.advice = "The tracker client " + std::string(what) +
                   (inCall ? " in " + call : std::string()) + "." +
                   (inCall ? InTheHost(outcome) : std::string(" ")) +
                   (words.stopRan ? "" : "The tracker may still be transmitting. ") +
                   kRestartTracker;
  }
  return words;
}

}  // namespace probe
