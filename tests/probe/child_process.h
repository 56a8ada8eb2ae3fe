// Runs a program to its end and collects what it wrote and its exit status.
#ifndef TESTS_PROBE_CHILD_PROCESS_H
#define TESTS_PROBE_CHILD_PROCESS_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

using ChildEnvironment = std::vector<std::pair<std::string, std::string>>;

struct ProcessResult {
  bool started = false;
  unsigned long exitStatus = 0;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Something to do while the child runs: action is called once, on the thread that reads
// the child's standard output, when that output first holds text.
struct OutputTrigger {
  std::string text;
  std::function<void()> action;
};

// The program and arguments are UTF-8. Environment variables given here are set for the
// child only; an empty value removes
// the variable. With a trigger, the child shares this program's console, so that console
// events reach it; otherwise it gets none.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ChildEnvironment& environment,
                         const OutputTrigger* trigger = nullptr);

// A child started and left running: its process handle, for the caller to close, and id.
struct StartedChild {
  void* process = nullptr;  // null when it could not be started
  unsigned long id = 0;
};

// Starts program as RunProcess does, its standard input this program's and its standard
// output and error the given inheritable handles, in workingFolder (UTF-8) when one is
// given; with sharesConsole, on this program's console, otherwise on none.
StartedChild StartChild(const std::string& program, const std::vector<std::string>& arguments,
                        const ChildEnvironment& environment, void* output, void* errors,
                        bool sharesConsole, const std::string& workingFolder = "");

#endif
