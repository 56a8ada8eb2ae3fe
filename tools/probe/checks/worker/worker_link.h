// The worker's end of the worker process: it reports to the parent as it goes,
// tells it each client call as the call starts and returns, reports an exception no one
// handled, and runs the stop sequence on a thread of its own when the parent asks for it
// after a hang or a fault.
#ifndef TOOLS_PROBE_CHECKS_WORKER_WORKER_LINK_H
#define TOOLS_PROBE_CHECKS_WORKER_WORKER_LINK_H

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "tools/probe/checks/worker/worker_message.h"

namespace probe {

// Marks a worker, and gives it its pipe, its two events and a handle to its parent:
// "PIPE,STOP,EMERGENCY,PARENT" as decimal handle values.
inline constexpr char kWorkerVariable[] = "TRACKIR_PROBE_WORKER";

// The exit status of a worker that ended itself because its parent was gone.
inline constexpr unsigned long kWorkerOrphanedStatus = 0xDEAF;

// In a worker whose parent is gone, or whose link to it broke (a client that closed the
// process's handles): ends the worker at once. Called before every step that writes a
// file or starts tracking, so that nothing the parent cannot report happens. Nothing
// outside a worker.
void EndWorkerIfOrphaned();

class WorkerLink {
 public:
  // The link, when this process was started as a worker (made once, then kept); null
  // in any other process.
  static WorkerLink* Get();

  // Thread-safe. False once the parent is gone.
  bool Send(const WorkerMessage& message);
  bool Report(std::vector<std::string> fields) {
    return Send({WorkerMessageKind::kReport, std::move(fields)});
  }
  // A stage with a time limit of its own, beyond those of its calls, until it ends.
  void StageBegins(const std::string& name, unsigned long limitMilliseconds);
  void StageEnds() { StageBegins("", 0); }

  // Set when the parent asks that the work end early (Ctrl+C).
  const std::atomic<bool>& StopRequested() const { return stopRequested_; }

  // What the stop thread runs when the parent asks, after a hang or a fault: the fields
  // of one report. Empty: there is nothing to stop.
  using EmergencyStop = std::function<std::vector<std::string>()>;
  void SetEmergencyStop(EmergencyStop stop);

  // Whether a thread other than the stop thread must make no further client call.
  bool Stopping() const { return stopping_.load(); }
  bool OnStopThread() const;

 private:
  WorkerLink() = default;
  bool Open(const char* handles);
  static unsigned long __stdcall Listen(void* link);
  static unsigned long __stdcall WatchParent(void* link);
  friend void EndWorkerIfOrphaned();
  bool Orphaned() const;
  void RunEmergencyStop();

  void* pipe_ = nullptr;
  void* stopEvent_ = nullptr;
  void* emergencyEvent_ = nullptr;
  void* parent_ = nullptr;
  unsigned long stopThreadId_ = 0;
  std::atomic<bool> linkBroken_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> stopping_{false};
};

// A client call in progress, told to the parent as it starts and as it returns. Once the
// parent has asked for the stop, any thread but the stop thread that comes here waits
// for the end instead of calling the client again.
class WatchedCall {
 public:
  WatchedCall(const char* name, const char* step, unsigned long limitMilliseconds);
  ~WatchedCall();
  WatchedCall(const WatchedCall&) = delete;
  WatchedCall& operator=(const WatchedCall&) = delete;

 private:
  WorkerLink* link_;
};

}  // namespace probe

#endif
