#include "recording_values.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tools/value_bits/value_bits.h"

/* Enough digits for any float, and for any double. */
#define FLOAT_ROUND_TRIP_DIGITS 9
#define DOUBLE_ROUND_TRIP_DIGITS 17
#define NAN_PREFIX "nan:0x"
#define NAN_PREFIX_LENGTH (sizeof NAN_PREFIX - 1)

/* A whole number that %g put with an exponent ("1e+03") is written out ("1000"), which
 * reads back the same: more digits only come closer to the value. */
static void WithoutExponent(double value, int maxDigits, char* text) {
  const char* exponent = strchr(text, 'e');
  int power;
  if (exponent == NULL) return;
  power = atoi(exponent + 1);
  if (power >= 0 && power < maxDigits) snprintf(text, RECORDING_VALUE_CAPACITY, "%.*g", power + 1, value);
}

/* Non-finite values have no decimal: returns 1 with their text, else 0. */
static int FormatNonFinite(double value, uint64_t bits, int hexDigits, char* text) {
  if (isnan(value)) {
    snprintf(text, RECORDING_VALUE_CAPACITY, NAN_PREFIX "%0*llX", hexDigits,
             (unsigned long long)bits);
    return 1;
  }
  if (isinf(value)) {
    strcpy(text, value > 0 ? "inf" : "-inf");
    return 1;
  }
  return 0;
}

char* RecordingFormatFloat(float value, char text[RECORDING_VALUE_CAPACITY]) {
  int digits;
  if (FormatNonFinite(value, FloatBits(value), 8, text)) return text;
  /* The fewest significant digits that read back to the same bits; the -0 keeps its
   * sign as "-0". */
  for (digits = 1; digits <= FLOAT_ROUND_TRIP_DIGITS; ++digits) {
    snprintf(text, RECORDING_VALUE_CAPACITY, "%.*g", digits, (double)value);
    if (FloatBits(strtof(text, NULL)) == FloatBits(value)) break;
  }
  WithoutExponent(value, FLOAT_ROUND_TRIP_DIGITS, text);
  return text;
}

char* RecordingFormatDouble(double value, char text[RECORDING_VALUE_CAPACITY]) {
  int digits;
  if (FormatNonFinite(value, DoubleBits(value), 16, text)) return text;
  for (digits = 1; digits <= DOUBLE_ROUND_TRIP_DIGITS; ++digits) {
    snprintf(text, RECORDING_VALUE_CAPACITY, "%.*g", digits, value);
    if (DoubleBits(strtod(text, NULL)) == DoubleBits(value)) break;
  }
  WithoutExponent(value, DOUBLE_ROUND_TRIP_DIGITS, text);
  return text;
}

/* A plain decimal: sign, digits with at most one point, an optional exponent. strtod
 * alone would also take hex, "nan", "infinity" and leading blanks. */
static int IsDecimal(const char* text, size_t length) {
  size_t i = 0;
  int digits = 0;
  int point = 0;
  if (i < length && (text[i] == '-' || text[i] == '+')) ++i;
  for (; i < length; ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = 1;
    } else if (text[i] == '.' && !point) {
      point = 1;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < length && (text[i] == 'e' || text[i] == 'E')) {
    int exponentDigits = 0;
    ++i;
    if (i < length && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) exponentDigits = 1;
    if (!exponentDigits) return 0;
  }
  return i == length;
}

int RecordingParseHexDigits(const char* text, size_t length, uint64_t* value) {
  size_t i;
  if (length == 0 || length > 16) return 0;
  *value = 0;
  for (i = 0; i < length; ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = (unsigned)(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = (unsigned)(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = (unsigned)(c - 'a' + 10);
    } else {
      return 0;
    }
    *value = *value << 4 | digit;
  }
  return 1;
}

/* "nan:0x" and exactly hexDigits hex digits that make a NaN of that width. */
static int ParseNanBits(const char* text, size_t length, int hexDigits, uint64_t* bits) {
  if (length != NAN_PREFIX_LENGTH + (size_t)hexDigits ||
      memcmp(text, NAN_PREFIX, NAN_PREFIX_LENGTH) != 0) {
    return 0;
  }
  return RecordingParseHexDigits(text + NAN_PREFIX_LENGTH, (size_t)hexDigits, bits);
}

static int Is(const char* text, size_t length, const char* word) {
  return length == strlen(word) && memcmp(text, word, length) == 0;
}

/* The decimal in text as a double, through a terminated copy. */
static int ParseDecimal(const char* text, size_t length, double* value, float* single) {
  char copy[RECORDING_VALUE_CAPACITY * 2];
  if (!IsDecimal(text, length) || length >= sizeof copy) return 0;
  memcpy(copy, text, length);
  copy[length] = '\0';
  if (single != NULL) {
    *single = strtof(copy, NULL);
    return !isinf(*single);
  }
  *value = strtod(copy, NULL);
  return !isinf(*value);
}

int RecordingParseFloat(const char* text, size_t length, float* value) {
  uint64_t bits;
  if (Is(text, length, "inf")) {
    *value = INFINITY;
    return 1;
  }
  if (Is(text, length, "-inf")) {
    *value = -INFINITY;
    return 1;
  }
  if (ParseNanBits(text, length, 8, &bits)) {
    *value = FloatFromBits((uint32_t)bits);
    return isnan(*value);
  }
  return ParseDecimal(text, length, NULL, value);
}

int RecordingParseDouble(const char* text, size_t length, double* value) {
  uint64_t bits;
  if (Is(text, length, "inf")) {
    *value = INFINITY;
    return 1;
  }
  if (Is(text, length, "-inf")) {
    *value = -INFINITY;
    return 1;
  }
  if (ParseNanBits(text, length, 16, &bits)) {
    *value = DoubleFromBits(bits);
    return isnan(*value);
  }
  return ParseDecimal(text, length, value, NULL);
}
