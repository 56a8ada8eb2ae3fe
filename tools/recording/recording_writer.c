#include "recording.h"

#include <inttypes.h>

#include "recording_values.h"

#include <string.h>

#define COLUMN_NAME(identifier, name) name,
#define CONTROL_NAME(name) name,
const char* const kRecordingColumnNames[RECORDING_COLUMN_COUNT] = {
    RECORDING_READ_COLUMN_LIST(COLUMN_NAME) RECORDING_POSE_COLUMN_LIST(COLUMN_NAME)
    CAMERA_CONTROL_NAME_LIST(CONTROL_NAME)};
const char* const kRecordingPoseValueNames[RECORDING_POSE_VALUE_COUNT] = {
    RECORDING_POSE_COLUMN_LIST(COLUMN_NAME)};
#undef CONTROL_NAME
#undef COLUMN_NAME

const char* RecordingColumnRow(char row[RECORDING_COLUMN_ROW_CAPACITY]) {
  size_t used = 0;
  int i;
  for (i = 0; i < RECORDING_COLUMN_COUNT; ++i) {
    const size_t length = strlen(kRecordingColumnNames[i]);
    if (used + length + 2 > RECORDING_COLUMN_ROW_CAPACITY) break; /* never, with these names */
    if (i > 0) row[used++] = ',';
    memcpy(row + used, kRecordingColumnNames[i], length);
    used += length;
  }
  row[used] = '\0';
  return row;
}

int RecordingWriteHeader(FILE* out, const RecordingHeader* header) {
  char row[RECORDING_COLUMN_ROW_CAPACITY];
  int ok = fprintf(out, "# format: %s %d\n# probe: %s\n# profile id: %u\n", RECORDING_FORMAT_NAME,
                   RECORDING_FORMAT_VERSION, header->probeVersion, header->profileId) > 0;
  if (header->versionAnswered) {
    ok &= fprintf(out, "# NP_QueryVersion: 0x%04" PRIX64 "\n", header->version) > 0;
  } else {
    ok &= fputs("# NP_QueryVersion: none\n", out) >= 0;
  }
  ok &= fprintf(out, "# start: %s\n", header->startUtc) > 0;
  if (header->folderRecorded) {
    ok &= fprintf(out, "# folder: %s\n", header->folder) > 0;
  } else {
    ok &= fputs("# folder: " RECORDING_FOLDER_LEFT_OUT "\n", out) >= 0;
  }
  ok &= fprintf(out, "%s\n", RecordingColumnRow(row)) > 0;
  return ok;
}

/* The columns in RecordingColumn's order. */
int RecordingWriteFrame(FILE* out, const RecordingFrame* frame) {
  char text[RECORDING_VALUE_CAPACITY];
  int i;
  int ok = fprintf(out, "%.6f,%.3f,%u,%u", frame->timeSeconds, frame->callMilliseconds,
                   (unsigned)frame->status, (unsigned)frame->signature) > 0;
  for (i = 0; i < RECORDING_POSE_VALUE_COUNT; ++i) {
    ok &= fprintf(out, ",%s", RecordingFormatFloat(frame->pose[i], text)) > 0;
  }
  for (i = 0; i < CAMERA_CONTROL_COUNT; ++i) {
    const RecordingAnswer* answer = &frame->answers[i];
    ok &= fprintf(out, ",%s",
                  answer->answered ? RecordingFormatDouble(answer->value, text) : "none") > 0;
  }
  ok &= fputc('\n', out) != EOF;
  return ok;
}

int RecordingWriteEnd(FILE* out, size_t frameCount) {
  return fprintf(out, "# end: %lu frames\n", (unsigned long)frameCount) > 0 && fflush(out) == 0;
}
