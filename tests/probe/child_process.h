// Runs a program to its end and collects what it wrote and its exit status.
#ifndef TESTS_PROBE_CHILD_PROCESS_H
#define TESTS_PROBE_CHILD_PROCESS_H

#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
  bool started = false;
  unsigned long exitStatus = 0;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Environment variables given here are set for the child only; an empty value removes
// the variable.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment);

#endif
