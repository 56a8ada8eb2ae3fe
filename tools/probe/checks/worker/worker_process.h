// The parent's end of the worker process: this same program started again, with the same
// command line, to run the client's code where doctor or adopt outlives it.
#ifndef TOOLS_PROBE_CHECKS_WORKER_WORKER_PROCESS_H
#define TOOLS_PROBE_CHECKS_WORKER_WORKER_PROCESS_H

#include <memory>
#include <string>

#include "tools/probe/checks/worker/console_capture.h"
#include "tools/probe/checks/worker/worker_message.h"

namespace probe {

class WorkerJob;

// The worker lives in a job that ends it when this process ends, however it ends.
class WorkerProcess {
 public:
  WorkerProcess();
  // Ends a worker still running.
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // Starts the worker; false with the reason in error.
  bool Start(std::string& error);
  // The worker is the probe started again with its own command line, so that it takes the
  // same command and options. A caller that runs a command its command line does not name
  // (the guided check, started with none) names it here: "doctor", "adopt".
  static void StartWorkersAs(const std::wstring& arguments);

  enum class Event { kMessage, kTimedOut, kEnded };
  // The next message, or the worker's end (every message before it delivered first), or
  // nothing within the time.
  Event Wait(unsigned long milliseconds, WorkerMessage& message);

  // Ctrl+C: the worker ends its work early, and cleanly.
  void RequestStop();
  // After a hang or a fault: the worker's stop thread runs the stop sequence.
  void RequestEmergencyStop();
  // Ends the worker now and waits for it to be gone.
  void Terminate();
  // Once ended: the exit status, which for a crash is the exception code.
  unsigned long ExitCode() const;
  // Once ended: what the worker wrote to its standard output and error, which is the
  // client's, since the worker itself writes only to its pipe.
  CapturedConsole Console() const { return console_.Collected(); }

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<WorkerJob> job_;
  ConsoleCapture console_;
  void* process_ = nullptr;
  void* stopEvent_ = nullptr;
  void* emergencyEvent_ = nullptr;
  void* parentForWorker_ = nullptr;
};

}  // namespace probe

#endif
