#include "recording.h"

#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "recording_values.h"

#define FOUND_SHOWN 60 /* bytes of a refused line or field shown in the message */

static const char kTruncated[] = "the end of the file: the recording is truncated";

typedef struct Text {
  const char* start;
  size_t length;
} Text;

typedef struct Reader {
  const char* data;
  size_t size;
  size_t position;
  unsigned long line; /* of the line last taken */
  const char* fileName;
  char* error;
} Reader;

static int StartsWith(Text text, const char* prefix) {
  const size_t length = strlen(prefix);
  return text.length >= length && memcmp(text.start, prefix, length) == 0;
}

static int Equals(Text text, const char* word) {
  return text.length == strlen(word) && memcmp(text.start, word, text.length) == 0;
}

static Text After(Text text, size_t count) {
  Text rest = {text.start + count, text.length - count};
  return rest;
}

/* text quoted, each byte outside printable ASCII as \xHH, cut after FOUND_SHOWN bytes. */
static void Quote(Text text, char* out, size_t capacity) {
  static const char kHexDigits[] = "0123456789abcdef";
  size_t used = 0;
  size_t i;
  out[used++] = '"';
  for (i = 0; i < text.length && i < FOUND_SHOWN && used + 6 < capacity; ++i) {
    const unsigned char byte = (unsigned char)text.start[i];
    if (byte >= 0x20 && byte <= 0x7e) {
      out[used++] = (char)byte;
    } else {
      out[used++] = '\\';
      out[used++] = 'x';
      out[used++] = kHexDigits[byte >> 4];
      out[used++] = kHexDigits[byte & 0xf];
    }
  }
  out[used++] = '"';
  out[used] = '\0';
  if (i < text.length && used + 4 < capacity) strcat(out, "...");
}

/* "NAME: line N[, where]: expected WHAT, found FOUND"; returns 0 for the caller to pass on. */
static int Fail(Reader* reader, const char* where, const char* found, const char* expected, ...) {
  char what[RECORDING_ERROR_CAPACITY];
  va_list arguments;
  va_start(arguments, expected);
  vsnprintf(what, sizeof what, expected, arguments);
  va_end(arguments);
  /* A long name or text is cut at the error's capacity. */
  if (snprintf(reader->error, RECORDING_ERROR_CAPACITY, "%s: line %lu%s: expected %s, found %s",
               reader->fileName, reader->line, where, what, found) < 0) {
    reader->error[0] = '\0';
  }
  return 0;
}

static int FailText(Reader* reader, Text text, const char* expected, ...) {
  char what[RECORDING_ERROR_CAPACITY];
  char found[FOUND_SHOWN * 4 + 8];
  va_list arguments;
  va_start(arguments, expected);
  vsnprintf(what, sizeof what, expected, arguments);
  va_end(arguments);
  Quote(text, found, sizeof found);
  return Fail(reader, "", found, "%s", what);
}

/* The next line without its line break ("\n", or "\r\n"). A last line with no line break
 * means the file was cut short. Returns 0 at the end of the data, or for a cut line
 * (after putting the error). */
static int NextLine(Reader* reader, Text* line, int* atEnd) {
  const char* start = reader->data + reader->position;
  const char* end;
  *atEnd = reader->position >= reader->size;
  ++reader->line;
  if (*atEnd) return 0;
  end = memchr(start, '\n', reader->size - reader->position);
  if (end == NULL) {
    Fail(reader, "", kTruncated, "a line break at the end of the line");
    return 0;
  }
  line->start = start;
  line->length = (size_t)(end - start);
  if (line->length > 0 && start[line->length - 1] == '\r') --line->length;
  reader->position += (size_t)(end - start) + 1;
  return 1;
}

/* A line the caller needs: absent means truncated. */
static int RequireLine(Reader* reader, Text* line, const char* expected) {
  int atEnd;
  if (NextLine(reader, line, &atEnd)) return 1;
  if (atEnd) {
    Fail(reader, "", kTruncated, "%s", expected);
  }
  return 0;
}

static int ParseUnsigned(Text text, unsigned long limit, unsigned long* value) {
  size_t i;
  if (text.length == 0 || text.length > 10) return 0;
  *value = 0;
  for (i = 0; i < text.length; ++i) {
    if (text.start[i] < '0' || text.start[i] > '9') return 0;
    *value = *value * 10 + (unsigned long)(text.start[i] - '0');
  }
  return *value <= limit;
}

static int ParseHex(Text text, uint64_t* value) {
  return StartsWith(text, "0x") && RecordingParseHexDigits(text.start + 2, text.length - 2, value);
}

/* YYYY-MM-DDTHH:MM:SSZ, each place a digit or the separator shown. */
static int IsUtcTime(Text text) {
  static const char kShape[] = "dddd-dd-ddTdd:dd:ddZ";
  size_t i;
  if (text.length != sizeof kShape - 1) return 0;
  for (i = 0; i < text.length; ++i) {
    const char c = text.start[i];
    if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i]) return 0;
  }
  return 1;
}

static void CopyText(Text text, char* out) {
  memcpy(out, text.start, text.length);
  out[text.length] = '\0';
}

/* "# KEY: value": the value, or 0 after putting the error. */
static int HeaderValue(Reader* reader, const char* key, Text* value) {
  char expected[128];
  char prefix[64];
  Text line;
  snprintf(prefix, sizeof prefix, "# %s: ", key);
  snprintf(expected, sizeof expected, "the header line \"%s...\"", prefix);
  if (!RequireLine(reader, &line, expected)) return 0;
  if (!StartsWith(line, prefix)) return FailText(reader, line, "%s", expected);
  *value = After(line, strlen(prefix));
  return 1;
}

static int ReadFormatLine(Reader* reader) {
  static const char kPrefix[] = "# format: " RECORDING_FORMAT_NAME " ";
  char expected[128];
  unsigned long version;
  Text line;
  snprintf(expected, sizeof expected, "the format line \"%s%d\"", kPrefix,
           RECORDING_FORMAT_VERSION);
  if (!RequireLine(reader, &line, expected)) return 0;
  if (!StartsWith(line, kPrefix)) return FailText(reader, line, "%s", expected);
  if (!ParseUnsigned(After(line, sizeof kPrefix - 1), 1000000ul, &version) ||
      version != RECORDING_FORMAT_VERSION) {
    return FailText(reader, line, "version %d of the format (%s)", RECORDING_FORMAT_VERSION,
                    expected);
  }
  return 1;
}

static int ReadHeader(Reader* reader, RecordingHeader* header) {
  char row[RECORDING_COLUMN_ROW_CAPACITY];
  unsigned long number;
  Text value;
  Text line;
  if (!ReadFormatLine(reader)) return 0;

  if (!HeaderValue(reader, "probe", &value)) return 0;
  if (value.length == 0 || value.length >= RECORDING_TEXT_CAPACITY) {
    return FailText(reader, value, "the probe's version (1 to %d characters)",
                    RECORDING_TEXT_CAPACITY - 1);
  }
  CopyText(value, header->probeVersion);

  if (!HeaderValue(reader, "profile id", &value)) return 0;
  if (!ParseUnsigned(value, 65535ul, &number)) {
    return FailText(reader, value, "a profile id from 0 to 65535");
  }
  header->profileId = (unsigned)number;

  if (!HeaderValue(reader, "NP_QueryVersion", &value)) return 0;
  header->versionAnswered = !Equals(value, "none");
  if (header->versionAnswered && !ParseHex(value, &header->version)) {
    return FailText(reader, value, "the version in hex (0x...) or \"none\"");
  }

  if (!HeaderValue(reader, "start", &value)) return 0;
  if (!IsUtcTime(value)) return FailText(reader, value, "a time in UTC (YYYY-MM-DDTHH:MM:SSZ)");
  CopyText(value, header->startUtc);

  if (!HeaderValue(reader, "folder", &value)) return 0;
  header->folderRecorded = !Equals(value, RECORDING_FOLDER_LEFT_OUT);
  if (value.length >= RECORDING_FOLDER_CAPACITY) {
    return FailText(reader, value, "a folder of at most %d characters",
                    RECORDING_FOLDER_CAPACITY - 1);
  }
  CopyText(value, header->folder);

  if (!RequireLine(reader, &line, "the column row")) return 0;
  RecordingColumnRow(row);
  if (!Equals(line, row)) return FailText(reader, line, "the column row \"%s\"", row);
  return 1;
}

/* The error for fields[column], which holds no value of its column. */
static int FailField(Reader* reader, const Text* fields, int column, const char* expected) {
  char where[96];
  char found[FOUND_SHOWN * 4 + 8];
  snprintf(where, sizeof where, ", field %d (%s)", column + 1, kRecordingColumnNames[column]);
  Quote(fields[column], found, sizeof found);
  return Fail(reader, where, found, "%s", expected);
}

static int ParseFrame(Reader* reader, Text line, RecordingFrame* frame) {
  Text fields[RECORDING_COLUMN_COUNT];
  size_t count = 0;
  const char* start = line.start;
  const char* end = line.start + line.length;
  unsigned long number;
  int value;
  for (;;) {
    const char* comma = memchr(start, ',', (size_t)(end - start));
    const char* fieldEnd = comma != NULL ? comma : end;
    if (count < RECORDING_COLUMN_COUNT) {
      fields[count].start = start;
      fields[count].length = (size_t)(fieldEnd - start);
    }
    ++count;
    if (comma == NULL) break;
    start = comma + 1;
  }
  if (count != RECORDING_COLUMN_COUNT) {
    char found[32];
    snprintf(found, sizeof found, "%lu", (unsigned long)count);
    return Fail(reader, "", found, "%d fields", RECORDING_COLUMN_COUNT);
  }

  if (!RecordingParseDouble(fields[RECORDING_COLUMN_TIME].start,
                            fields[RECORDING_COLUMN_TIME].length, &frame->timeSeconds) ||
      frame->timeSeconds < 0) {
    return FailField(reader, fields, RECORDING_COLUMN_TIME, "a time in seconds, 0 or more");
  }
  if (!RecordingParseDouble(fields[RECORDING_COLUMN_CALL].start,
                            fields[RECORDING_COLUMN_CALL].length, &frame->callMilliseconds) ||
      frame->callMilliseconds < 0) {
    return FailField(reader, fields, RECORDING_COLUMN_CALL, "a duration in milliseconds, 0 or more");
  }
  if (!ParseUnsigned(fields[RECORDING_COLUMN_STATUS], 65535ul, &number)) {
    return FailField(reader, fields, RECORDING_COLUMN_STATUS, "a status from 0 to 65535");
  }
  frame->status = (uint16_t)number;
  if (!ParseUnsigned(fields[RECORDING_COLUMN_SIGNATURE], 65535ul, &number)) {
    return FailField(reader, fields, RECORDING_COLUMN_SIGNATURE, "a frame signature from 0 to 65535");
  }
  frame->signature = (uint16_t)number;
  for (value = 0; value < RECORDING_POSE_VALUE_COUNT; ++value) {
    const Text field = fields[RECORDING_COLUMN_FIRST_POSE + value];
    if (!RecordingParseFloat(field.start, field.length, &frame->pose[value])) {
      return FailField(reader, fields, RECORDING_COLUMN_FIRST_POSE + value, RECORDING_NUMBER_FORMS);
    }
  }
  for (value = 0; value < CAMERA_CONTROL_COUNT; ++value) {
    const Text field = fields[RECORDING_COLUMN_FIRST_ANSWER + value];
    RecordingAnswer* answer = &frame->answers[value];
    answer->answered = !Equals(field, "none");
    answer->value = 0.0;
    if (answer->answered && !RecordingParseDouble(field.start, field.length, &answer->value)) {
      return FailField(reader, fields, RECORDING_COLUMN_FIRST_ANSWER + value,
                       "a magnitude: " RECORDING_NUMBER_FORMS ", or \"none\"");
    }
  }
  return 1;
}

static int AddFrame(Recording* recording, size_t* capacity, const RecordingFrame* frame) {
  if (recording->frameCount == *capacity) {
    const size_t grown = *capacity == 0 ? 1024 : *capacity * 2;
    RecordingFrame* frames = realloc(recording->frames, grown * sizeof *frames);
    if (frames == NULL) return 0;
    recording->frames = frames;
    *capacity = grown;
  }
  recording->frames[recording->frameCount++] = *frame;
  return 1;
}

static int ReadFrames(Reader* reader, Recording* recording) {
  static const char kEnd[] = "# end: ";
  size_t capacity = 0;
  unsigned long declared;
  Text line;
  for (;;) {
    RecordingFrame frame;
    if (!RequireLine(reader, &line, "a frame row or the closing line \"# end: N frames\"")) {
      return 0;
    }
    if (StartsWith(line, kEnd)) break;
    if (!ParseFrame(reader, line, &frame)) return 0;
    if (!AddFrame(recording, &capacity, &frame)) {
      return Fail(reader, "", "too little memory", "room for the frames");
    }
  }
  {
    Text count = After(line, sizeof kEnd - 1);
    const char* space = memchr(count.start, ' ', count.length);
    if (space != NULL) count.length = (size_t)(space - count.start);
    if (!ParseUnsigned(count, 4000000000ul, &declared) ||
        !Equals(After(line, sizeof kEnd - 1 + count.length), " frames") ||
        declared != recording->frameCount) {
      return FailText(reader, line, "the closing line \"# end: %lu frames\" (the rows read)",
                      (unsigned long)recording->frameCount);
    }
  }
  if (recording->frameCount == 0) {
    return FailText(reader, line, "at least one frame row before the closing line");
  }
  if (reader->position < reader->size) {
    int atEnd;
    if (NextLine(reader, &line, &atEnd)) {
      return FailText(reader, line, "nothing after the closing line");
    }
    return 0;
  }
  return 1;
}

/* The whole stream in memory, or NULL. */
static char* ReadAll(FILE* in, size_t* size) {
  size_t capacity = 1 << 16;
  char* data = malloc(capacity);
  *size = 0;
  while (data != NULL) {
    const size_t got = fread(data + *size, 1, capacity - *size, in);
    *size += got;
    if (*size < capacity) {
      if (ferror(in)) break;
      return data;
    }
    {
      char* grown = realloc(data, capacity * 2);
      if (grown == NULL) break;
      data = grown;
      capacity *= 2;
    }
  }
  free(data);
  return NULL;
}

int RecordingRead(FILE* in, const char* fileName, Recording* recording,
                  char error[RECORDING_ERROR_CAPACITY]) {
  Reader reader;
  int ok;
  memset(recording, 0, sizeof *recording);
  memset(&reader, 0, sizeof reader);
  reader.fileName = fileName;
  reader.error = error;
  error[0] = '\0';
  reader.data = ReadAll(in, &reader.size);
  if (reader.data == NULL) {
    snprintf(error, RECORDING_ERROR_CAPACITY, "%s: could not be read", fileName);
    return 0;
  }
  ok = ReadHeader(&reader, &recording->header) && ReadFrames(&reader, recording);
  free((void*)reader.data);
  if (!ok) RecordingRelease(recording);
  return ok;
}

void RecordingRelease(Recording* recording) {
  free(recording->frames);
  memset(recording, 0, sizeof *recording);
}
