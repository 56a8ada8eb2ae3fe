#include "tools/probe/shared/console_stop.h"

#include <windows.h>

namespace probe {

namespace {

// The system asks for a few seconds at most before it ends a closing console's process.
constexpr DWORD kCleanUpWaitMilliseconds = 4000;

std::atomic<bool> stopRequested{false};
HANDLE cleanUpDone = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  HandleConsoleEvent(event);
  return TRUE;
}

}  // namespace

void HandleConsoleEvent(unsigned long event) {
  stopRequested.store(true);
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && cleanUpDone != nullptr) {
    WaitForSingleObject(cleanUpDone, kCleanUpWaitMilliseconds);
  }
}

ConsoleStopRequest::ConsoleStopRequest() {
  stopRequested.store(false);
  cleanUpDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

ConsoleStopRequest::~ConsoleStopRequest() {
  CleanUpDone();
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  CloseHandle(cleanUpDone);
  cleanUpDone = nullptr;
}

const std::atomic<bool>& ConsoleStopRequest::Requested() const { return stopRequested; }

bool StopWasRequested() { return stopRequested.load(); }

void ConsoleStopRequest::CleanUpDone() {
  if (cleanUpDone != nullptr) SetEvent(cleanUpDone);
}

}  // namespace probe
