// The worker's standard output and error, given to it as a pipe that this process reads:
// the worker writes nothing there itself, so whatever arrives is the client's, kept apart
// from the report and shown once, as the client's own words.
#ifndef TOOLS_PROBE_CHECKS_WORKER_CONSOLE_CAPTURE_H
#define TOOLS_PROBE_CHECKS_WORKER_CONSOLE_CAPTURE_H

#include <cstddef>
#include <memory>
#include <string>

namespace probe {

// What the client wrote: its first bytes, and how many it wrote in all.
struct CapturedConsole {
  std::string kept;
  unsigned long long total = 0;
};

// How much of it is kept to show; the rest is only counted.
inline constexpr std::size_t kKeptConsoleBytes = 1024;

class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // Makes the pipe; the write end, inheritable, is the worker's standard output and error
  // (null when it could not be made). The caller closes it once the worker has it.
  void* Open();
  // Reads the pipe on a thread of its own from now on, so that a client that writes a lot
  // never waits on a full pipe.
  void StartReading();
  // Once the worker is gone: what arrived, after waiting a little for the last bytes (a
  // process the client started may still hold the pipe open).
  CapturedConsole Collected() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace probe

#endif
