/* A recording of a tracker session: what the client sent at every read and what the
 * plugin answered for it, as a CSV file a spreadsheet opens. Plain C, so the simulated
 * client (a C library) reads recordings with the same code as the probe.
 *
 *   # format: trackir-recording 1
 *   # probe: 0.1.0
 *   # profile id: 20217
 *   # NP_QueryVersion: 0x0500            ("none" when the client has no NP_QueryVersion)
 *   # start: 2026-12-24T10:56:50Z
 *   # folder: not recorded (--record-folder records it)      or  # folder: C:\...
 *   time_s,call_ms,status,signature,roll,pitch,yaw,x,y,z,Camera_YawLeft,...,Camera_MoveDown
 *   0.000000,0.012,0,1,0,0,1000,0,0,0,0.0813868344,0,...,none,-0
 *   ...
 *   # end: 120 frames
 *
 * Pose values and magnitudes are written as the shortest decimal that reads back to the
 * same bits (-0 as "-0"), so a spreadsheet takes them as numbers; the values no decimal
 * holds are "inf", "-inf" and "nan:0x" with the value's bits in hex (the payload kept).
 * A control that ReadControl answered false holds "none". The closing line counts the
 * rows, so a file cut short at a line break is told from a whole one. */
#ifndef TOOLS_RECORDING_RECORDING_H
#define TOOLS_RECORDING_RECORDING_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "pose/camera_control_names.h"
#include "tracker_client/client_records.h"

#ifdef __cplusplus
extern "C" {
#endif

#define RECORDING_FORMAT_NAME "trackir-recording"
#define RECORDING_FORMAT_VERSION 1

/* The columns of a frame row, named once: their order here is their order in the file,
 * and their indexes, the column row and the reader's names all come from these lists.
 * A new column is a row in one of them, a field of RecordingFrame, its write in
 * RecordingWriteFrame and its read in the reader's ParseFrame.
 *
 * COLUMN(identifier, name) for the columns of the read itself, before the pose. */
#define RECORDING_READ_COLUMN_LIST(COLUMN)                                  \
  COLUMN(TIME, "time_s") COLUMN(CALL, "call_ms") COLUMN(STATUS, "status") \
  COLUMN(SIGNATURE, "signature")
/* COLUMN(identifier, name) for the six pose values, in the client's order. */
#define RECORDING_POSE_COLUMN_LIST(COLUMN)                                             \
  COLUMN(ROLL, "roll") COLUMN(PITCH, "pitch") COLUMN(YAW, "yaw") COLUMN(X, "x") COLUMN(Y, "y") \
  COLUMN(Z, "z")
/* The twelve answers follow, one column per control named as the control. */

/* Every column's index: RECORDING_COLUMN_TIME ..., the first pose value's and the first
 * answer's. */
#define RECORDING_COLUMN_ENUMERATOR(identifier, name) RECORDING_COLUMN_##identifier,
typedef enum RecordingColumn {
  RECORDING_READ_COLUMN_LIST(RECORDING_COLUMN_ENUMERATOR)
  RECORDING_POSE_COLUMN_LIST(RECORDING_COLUMN_ENUMERATOR)
  RECORDING_COLUMN_FIRST_ANSWER,
  RECORDING_COLUMN_FIRST_POSE = RECORDING_COLUMN_ROLL,
  RECORDING_COLUMN_COUNT = RECORDING_COLUMN_FIRST_ANSWER + CAMERA_CONTROL_COUNT
} RecordingColumn;
#undef RECORDING_COLUMN_ENUMERATOR

/* The six pose values, indexing RecordingFrame's pose, in the order of their columns. */
#define RECORDING_POSE_ENUMERATOR(identifier, name) RECORDING_##identifier,
typedef enum RecordingPoseValue {
  RECORDING_POSE_COLUMN_LIST(RECORDING_POSE_ENUMERATOR)
  RECORDING_POSE_VALUE_COUNT
} RecordingPoseValue;
#undef RECORDING_POSE_ENUMERATOR

/* The column row (the names joined by commas, without a line break) written into row;
 * returns row. */
#define RECORDING_COLUMN_ROW_CAPACITY 512
const char* RecordingColumnRow(char row[RECORDING_COLUMN_ROW_CAPACITY]);

/* Every column's name, indexed by RecordingColumn. */
extern const char* const kRecordingColumnNames[RECORDING_COLUMN_COUNT];

/* The line of the first frame row: the six header lines and the column row come first. */
#define RECORDING_FIRST_FRAME_LINE 8

/* The folder line's text when the folder is left out. */
#define RECORDING_FOLDER_LEFT_OUT "not recorded (--record-folder records it)"

#define RECORDING_TEXT_CAPACITY 64
#define RECORDING_FOLDER_CAPACITY 2048

typedef struct RecordingHeader {
  char probeVersion[RECORDING_TEXT_CAPACITY];
  unsigned profileId;
  int versionAnswered; /* 0: the client has no NP_QueryVersion */
  uint64_t version;
  char startUtc[RECORDING_TEXT_CAPACITY]; /* YYYY-MM-DDTHH:MM:SSZ */
  int folderRecorded;                     /* 0: the folder is left out */
  char folder[RECORDING_FOLDER_CAPACITY]; /* printable ASCII (bytes escaped as \xHH) */
} RecordingHeader;

typedef struct RecordingAnswer {
  int answered; /* what ReadControl returned; value is 0 when it returned false */
  double value;
} RecordingAnswer;

/* One read of the client's frame and the plugin's answers for it. */
typedef struct RecordingFrame {
  double timeSeconds;      /* since the start of the sample */
  double callMilliseconds; /* how long NP_GetData took */
  uint16_t status;
  uint16_t signature;
  float pose[RECORDING_POSE_VALUE_COUNT];
  RecordingAnswer answers[CAMERA_CONTROL_COUNT]; /* in answering order */
} RecordingFrame;

typedef struct Recording {
  RecordingHeader header;
  RecordingFrame* frames;
  size_t frameCount;
} Recording;

/* A row's status, signature and pose taken from the client's frame record. */
void RecordingTakeClientFrame(const ClientFrame* frame, RecordingFrame* row);
/* The frame record a row holds, as the client wrote it (the bytes it does not keep
 * zeroed). */
void RecordingClientFrame(const RecordingFrame* row, ClientFrame* frame);

/* Writing, to a stream opened in binary mode (lines end in "\n" alone). Each returns
 * nonzero when the stream took everything. */
int RecordingWriteHeader(FILE* out, const RecordingHeader* header);
int RecordingWriteFrame(FILE* out, const RecordingFrame* frame);
int RecordingWriteEnd(FILE* out, size_t frameCount);

#define RECORDING_ERROR_CAPACITY 512

/* Reads a whole recording from the stream. On success fills recording (release it with
 * RecordingRelease) and returns nonzero. Otherwise returns 0, leaves recording empty and
 * puts in error "NAME: line N: expected ..., found ..." with fileName as NAME. */
int RecordingRead(FILE* in, const char* fileName, Recording* recording,
                  char error[RECORDING_ERROR_CAPACITY]);
void RecordingRelease(Recording* recording);

/* The pose column names, indexed by RecordingPoseValue. */
extern const char* const kRecordingPoseValueNames[RECORDING_POSE_VALUE_COUNT];

#ifdef __cplusplus
}
#endif

#endif
