/* The text of one pose value or magnitude in a recording, both ways. A decimal when one
 * reads back to the same bits, else "inf", "-inf" or "nan:0x" and the bits in hex. */
#ifndef TOOLS_RECORDING_RECORDING_VALUES_H
#define TOOLS_RECORDING_RECORDING_VALUES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RECORDING_VALUE_CAPACITY 40

/* The shortest text for value; returns text. */
char* RecordingFormatFloat(float value, char text[RECORDING_VALUE_CAPACITY]);
char* RecordingFormatDouble(double value, char text[RECORDING_VALUE_CAPACITY]);

/* Reads the whole of text[0..length) into *value; 0 when it is no such text. */
int RecordingParseFloat(const char* text, size_t length, float* value);
int RecordingParseDouble(const char* text, size_t length, double* value);

/* 1 to 16 hex digits, the whole of text[0..length), into *value; 0 when they are not. */
int RecordingParseHexDigits(const char* text, size_t length, uint64_t* value);

/* What the two parsers take, for messages. */
#define RECORDING_NUMBER_FORMS "a number (or \"inf\", \"-inf\", \"nan:0x\" and its bits in hex)"

#ifdef __cplusplus
}
#endif

#endif
