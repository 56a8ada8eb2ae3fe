#include "tools/probe/selftest/answer_words.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "tools/recording/recording_values.h"
#include "tools/value_bits/value_bits.h"

namespace probe {

std::string AnswerWords(bool answered, double value, bool valueCounts) {
  if (!valueCounts) return answered ? "true" : "false";
  char decimal[RECORDING_VALUE_CAPACITY];
  char bits[24];
  std::snprintf(bits, sizeof bits, "0x%016" PRIX64, DoubleBits(value));
  return std::string(answered ? "true, " : "false, ") + RecordingFormatDouble(value, decimal) +
         " (" + bits + ")";
}

bool SameBits(double a, double b) { return DoubleBits(a) == DoubleBits(b); }

}  // namespace probe
