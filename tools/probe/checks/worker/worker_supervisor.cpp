#include "tools/probe/checks/worker/worker_supervisor.h"

#include <chrono>
#include <cstdlib>

namespace probe {

namespace {

using Clock = std::chrono::steady_clock;

// How often the watch looks at its limits and at Ctrl+C.
constexpr unsigned long kSliceMilliseconds = 20;
// After Ctrl+C, how long a call in progress may still take before the run ends anyway.
constexpr double kInterruptGraceSeconds = 1.0;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

unsigned long NumberField(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? std::strtoul(fields[index].c_str(), nullptr, 0) : 0;
}

std::string Field(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

// Something with a name, a start and a time limit: a client call or a stage.
struct Timed {
  std::string name;
  std::string step;
  Clock::time_point start;
  double limitSeconds = 0;
  bool running = false;

  void Begin(const std::vector<std::string>& fields, std::size_t stepField) {
    name = Field(fields, 0);
    limitSeconds = NumberField(fields, 1) / 1000.0;
    step = Field(fields, stepField);
    start = Clock::now();
    running = true;
  }
  // A limit of 0 is none.
  bool Overran() const { return running && limitSeconds > 0 && SecondsSince(start) > limitSeconds; }
};

// The worker's stop thread runs the stop sequence; then the worker is ended.
void RunEmergencyStop(WorkerProcess& worker, WorkerOutcome& outcome,
                      unsigned long stopLimitMilliseconds) {
  worker.RequestEmergencyStop();
  const Clock::time_point start = Clock::now();
  outcome.stop = WorkerOutcome::Stop::kNotFinished;
  WorkerMessage message;
  while (SecondsSince(start) * 1000.0 < stopLimitMilliseconds) {
    const WorkerProcess::Event event = worker.Wait(kSliceMilliseconds, message);
    if (event == WorkerProcess::Event::kEnded) break;
    if (event != WorkerProcess::Event::kMessage) continue;
    // Reports from the worker's main thread after the hang are not its steps any more.
    if (message.kind == WorkerMessageKind::kCallBegins) outcome.stopCall = Field(message.fields, 0);
    if (message.kind == WorkerMessageKind::kCallEnds) outcome.stopCall.clear();
    if (message.kind == WorkerMessageKind::kFault) {
      outcome.stop = WorkerOutcome::Stop::kFaulted;
      outcome.stopCode = NumberField(message.fields, 0);
      break;
    }
    if (message.kind == WorkerMessageKind::kStopDone) {
      outcome.stop = WorkerOutcome::Stop::kRan;
      outcome.stopReport = message.fields;
      break;
    }
  }
  worker.Terminate();
}

}  // namespace

WorkerOutcome SuperviseWorker(WorkerProcess& worker,
                              const std::function<void(const std::vector<std::string>&)>& onReport,
                              const std::atomic<bool>& interrupt,
                              unsigned long stopLimitMilliseconds) {
  WorkerOutcome outcome;
  Timed call;
  Timed stage;
  bool interruptPassedOn = false;
  Clock::time_point interruptedAt;
  const auto endInCall = [&](WorkerOutcome::End end, const Timed& during) {
    outcome.end = end;
    outcome.call = call.running ? call.name : "";
    outcome.step = during.step;
    outcome.callSeconds = during.running ? SecondsSince(during.start) : 0.0;
    RunEmergencyStop(worker, outcome, stopLimitMilliseconds);
    return outcome;
  };

  for (;;) {
    WorkerMessage message;
    const WorkerProcess::Event event = worker.Wait(kSliceMilliseconds, message);
    if (event == WorkerProcess::Event::kEnded) {
      outcome.end = WorkerOutcome::End::kEnded;
      outcome.code = worker.ExitCode();
      outcome.call = call.running ? call.name : "";
      outcome.step = call.running ? call.step : stage.step;
      return outcome;
    }
    if (event == WorkerProcess::Event::kMessage) {
      switch (message.kind) {
        case WorkerMessageKind::kReport:
          onReport(message.fields);
          break;
        case WorkerMessageKind::kStageBegins:
          stage.Begin(message.fields, 0);
          break;
        case WorkerMessageKind::kCallBegins:
          call.Begin(message.fields, 2);
          break;
        case WorkerMessageKind::kCallEnds:
          call.running = false;
          break;
        case WorkerMessageKind::kFault:
          outcome.code = NumberField(message.fields, 0);
          outcome.where = Field(message.fields, 2);
          return endInCall(WorkerOutcome::End::kFaulted, call.running ? call : stage);
        case WorkerMessageKind::kStopDone:
        case WorkerMessageKind::kLinkCheck:
          break;
        case WorkerMessageKind::kFinished:
          // Its last steps are in; it ends by itself, or is ended.
          while (worker.Wait(1000, message) == WorkerProcess::Event::kMessage) {
          }
          worker.Terminate();
          return outcome;
      }
    }
    if (interrupt.load() && !interruptPassedOn) {
      worker.RequestStop();
      interruptPassedOn = true;
      interruptedAt = Clock::now();
    }
    if (call.Overran()) return endInCall(WorkerOutcome::End::kCallHung, call);
    if (interruptPassedOn && call.running && SecondsSince(interruptedAt) > kInterruptGraceSeconds) {
      return endInCall(WorkerOutcome::End::kInterrupted, call);
    }
    if (stage.Overran()) return endInCall(WorkerOutcome::End::kStageOverran, stage);
  }
}

}  // namespace probe
