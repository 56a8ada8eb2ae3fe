#include "tools/probe/checks/worker/caught_fault.h"

#include <windows.h>

#include "tools/probe/checks/worker/code_address.h"

namespace probe {

namespace {

DWORD watchedThread = 0;
CaughtFault lastFault;

// Sees each exception before any frame's handler, and lets the search go on.
LONG WINAPI NoteFault(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  // Errors only: warnings and notices (a debugger's message, a thread's name) are none.
  constexpr DWORD kErrorSeverity = 0xC0000000u;
  if (GetCurrentThreadId() == watchedThread &&
      (record.ExceptionCode & kErrorSeverity) == kErrorSeverity) {
    lastFault.seen = true;
    lastFault.code = record.ExceptionCode;
    // The faulting library is still loaded here: its name can be had.
    lastFault.where = WhereInModule(record.ExceptionAddress);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

CaughtFaultWatch::CaughtFaultWatch() {
  lastFault = CaughtFault{};
  watchedThread = GetCurrentThreadId();
  handler_ = AddVectoredExceptionHandler(1, NoteFault);
}

CaughtFaultWatch::~CaughtFaultWatch() {
  // Left installed it would change no output (nothing reads it later), only slow each exception.
  if (handler_ != nullptr) RemoveVectoredExceptionHandler(handler_);
  watchedThread = 0;
}

CaughtFault CaughtFaultWatch::Fault() const { return lastFault; }

}  // namespace probe
