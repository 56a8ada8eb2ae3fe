// What the probe's options take, as CLI11 validators. Each names what it takes in the
// message it gives for a value it refuses ("takes a whole number above 0, not 'ten'").
// The number validators rewrite a value they accept in plain decimal, so that CLI11
// converts exactly the number that was checked (it would read "010" as octal): give them
// to an option with transform(), which keeps the rewritten value.
#ifndef TOOLS_PROBE_COMMAND_LINE_OPTION_VALUES_H
#define TOOLS_PROBE_COMMAND_LINE_OPTION_VALUES_H

#include <CLI/CLI.hpp>

namespace probe {

enum class LowerBound { kIncluded, kExcluded };

// A finite decimal number from lower (included or not) to upper (included).
CLI::Validator NumberWithin(double lower, LowerBound bound, double upper, const char* takes);

// A whole decimal number from lower to upper, both included.
CLI::Validator WholeNumberWithin(long lower, long upper, const char* takes);

// Any text but the empty one.
CLI::Validator NotEmpty(const char* takes);

}  // namespace probe

#endif
