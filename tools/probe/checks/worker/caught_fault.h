// A fault that someone else catches. Windows' loader catches an exception raised in a
// library's start-up code and only fails the load, so the fault never reaches the
// worker's own report: this watch sees it first, while it lasts, on the thread that made
// it, and keeps the last one.
#ifndef TOOLS_PROBE_CHECKS_WORKER_CAUGHT_FAULT_H
#define TOOLS_PROBE_CHECKS_WORKER_CAUGHT_FAULT_H

#include <string>

namespace probe {

struct CaughtFault {
  bool seen = false;
  unsigned long code = 0;  // the exception code
  std::string where;       // "NPClient64.dll+0x1234"
};

// One at a time.
class CaughtFaultWatch {
 public:
  CaughtFaultWatch();
  ~CaughtFaultWatch();
  CaughtFaultWatch(const CaughtFaultWatch&) = delete;
  CaughtFaultWatch& operator=(const CaughtFaultWatch&) = delete;

  // What was seen so far.
  CaughtFault Fault() const;

 private:
  void* handler_;
};

}  // namespace probe

#endif
