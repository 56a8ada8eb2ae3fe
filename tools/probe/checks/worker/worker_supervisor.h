// The parent's watch over the worker: the time limit of each client call and stage, a
// fault, the worker's early end, Ctrl+C; and after a hang or a fault, the stop sequence
// run by the worker's stop thread before the worker is ended.
#ifndef TOOLS_PROBE_CHECKS_WORKER_WORKER_SUPERVISOR_H
#define TOOLS_PROBE_CHECKS_WORKER_WORKER_SUPERVISOR_H

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "tools/probe/checks/worker/worker_process.h"

namespace probe {

struct WorkerOutcome {
  enum class End {
    kFinished,      // the worker did its work and said so
    kCallHung,      // a client call passed its time limit
    kStageOverran,  // a stage passed its time limit
    kFaulted,       // an exception no one handled
    kInterrupted,   // Ctrl+C while a client call had not returned
    kEnded,         // the worker ended without a word (exit status in code)
  };
  enum class Stop {
    kNotAsked,     // the worker finished, or was gone before it could be asked
    kRan,          // the stop thread ran and reported (stopReport; empty: nothing to stop)
    kNotFinished,  // it did not report within its time (stopCall: the call it was in)
    kFaulted,      // it faulted (stopCode)
  };

  End end = End::kFinished;
  std::string call;         // the client call in progress at the end; empty: none
  std::string step;         // the step that call belongs to, or the stage that overran
  double callSeconds = 0;   // how long the call (or the stage) had run
  unsigned long code = 0;   // kFaulted: the exception code; kEnded: the exit status
  std::string where;        // kFaulted: the module and offset of the faulting code
  Stop stop = Stop::kNotAsked;
  std::vector<std::string> stopReport;
  std::string stopCall;
  unsigned long stopCode = 0;
};

// Relays each report to onReport as it arrives until the worker finishes, or until a
// hang, a fault or its end; interrupt is Ctrl+C. The worker is gone on return.
WorkerOutcome SuperviseWorker(WorkerProcess& worker,
                              const std::function<void(const std::vector<std::string>&)>& onReport,
                              const std::atomic<bool>& interrupt,
                              unsigned long stopLimitMilliseconds);

}  // namespace probe

#endif
