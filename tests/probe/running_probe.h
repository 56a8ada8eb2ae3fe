// The probe started and left running, so that a test can end it the way a user or a crash
// would (TerminateProcess, as the Task Manager does) and then look at what it left: its
// worker process, found among the running processes by its parent's id.
#ifndef TESTS_PROBE_RUNNING_PROBE_H
#define TESTS_PROBE_RUNNING_PROBE_H

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "child_process.h"

class RunningProbe {
 public:
  // Starts program (UTF-8) with the arguments and, for the child only, the variables; in
  // workingFolder when one is given.
  RunningProbe(const std::string& program, const std::vector<std::string>& arguments,
               const ChildEnvironment& environment, const std::string& workingFolder = "");
  ~RunningProbe();
  RunningProbe(const RunningProbe&) = delete;
  RunningProbe& operator=(const RunningProbe&) = delete;

  bool Started() const { return process_ != nullptr; }
  // Waits until the standard output holds text; false after the time or the probe's end.
  bool WaitForOutput(const std::string& text, unsigned long milliseconds);
  // The probe's process handle, for as long as this object lives.
  void* Process() const { return process_; }
  // A handle to the probe's worker, the process it started, that can wait for it, end it
  // and start a thread in it; null if none.
  void* OpenWorker() const;
  // Ends the probe at once, as the Task Manager does.
  void Kill();
  // Waits for the probe's end (and its output's); its exit status.
  unsigned long WaitForExit();
  std::string Output();

 private:
  void* process_ = nullptr;
  unsigned long processId_ = 0;
  std::wstring programName_;  // the program's file name, which its worker shares
  void* outRead_ = nullptr;
  std::thread reader_;
  std::mutex lock_;
  std::string output_;
  bool ended_ = false;
};

#endif
