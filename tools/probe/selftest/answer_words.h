// A camera control's answer in words a bug report can carry: what ReadControl returned
// and the value, as a decimal that reads back to its bits and as the bits themselves.
#ifndef TOOLS_PROBE_SELFTEST_ANSWER_WORDS_H
#define TOOLS_PROBE_SELFTEST_ANSWER_WORDS_H

#include <string>

namespace probe {

// "true, 1 (0x3FF0000000000000)"; "false" alone when the value does not count.
std::string AnswerWords(bool answered, double value, bool valueCounts = true);

// Both values' bits are the same (so -0 differs from +0, and a NaN's payload counts).
bool SameBits(double a, double b);

}  // namespace probe

#endif
