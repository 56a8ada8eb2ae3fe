// Reads the probe's plain-text view back into updates.
#ifndef TESTS_PROBE_PROBE_TEXT_OUTPUT_H
#define TESTS_PROBE_PROBE_TEXT_OUTPUT_H

#include <map>
#include <string>
#include <vector>

struct UpdateLine {
  long update = 0;
  std::string inputs;                         // "yes" or "no"
  std::map<std::string, std::string> controls;  // short name -> value text or "none"
  std::string payload;                        // everything after the update number
};

// The update lines, in order; other lines ('#' comments) are skipped.
std::vector<UpdateLine> ParseUpdateLines(const std::string& output);

// The value a control showed, as a number; NaN for "none" or a missing control.
double ControlValue(const UpdateLine& line, const std::string& control);

#endif
