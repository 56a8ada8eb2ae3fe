// Turns the console's stop events into a request that the work in progress ends cleanly.
#ifndef TOOLS_PROBE_SHARED_CONSOLE_STOP_H
#define TOOLS_PROBE_SHARED_CONSOLE_STOP_H

#include <atomic>

namespace probe {

// While one exists, Ctrl+C and Ctrl+Break set Requested() instead of ending the process.
// Closing the console, logging off or shutting down end the process as soon as the
// handler returns, so for those the handler also waits (a few seconds at most) until
// CleanUpDone() says the work has undone what it must.
class ConsoleStopRequest {
 public:
  ConsoleStopRequest();
  ~ConsoleStopRequest();
  ConsoleStopRequest(const ConsoleStopRequest&) = delete;
  ConsoleStopRequest& operator=(const ConsoleStopRequest&) = delete;

  const std::atomic<bool>& Requested() const;
  void CleanUpDone();
};

// Whether a stop came during the last request's life (it stays so after the request
// ended, until the next one begins): for whoever ran that work and goes on after it.
bool StopWasRequested();

// What the handler the console calls does with one of its events (CTRL_C_EVENT,
// CTRL_CLOSE_EVENT, ...). Wine's consoles never send a program the close event, so a test
// delivers it here, as the console would, on a thread of its own.
void HandleConsoleEvent(unsigned long event);

}  // namespace probe

#endif
