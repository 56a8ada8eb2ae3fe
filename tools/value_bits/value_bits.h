/* A float's or a double's bits, and the value that bits make, copied rather than read
 * through a cast so that no aliasing rule is broken. For comparing values bit for bit
 * (-0 against +0, a NaN's payload) and for writing the values no decimal holds. Plain C,
 * for the recording's C code as for the tests and fuzzers in C++. */
#ifndef TOOLS_VALUE_BITS_VALUE_BITS_H
#define TOOLS_VALUE_BITS_VALUE_BITS_H

#include <stdint.h>
#include <string.h>

static inline uint32_t FloatBits(float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

static inline uint64_t DoubleBits(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

static inline float FloatFromBits(uint32_t bits) {
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

static inline double DoubleFromBits(uint64_t bits) {
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

#endif
