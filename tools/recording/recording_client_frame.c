/* The one place where a row's read fields meet the client's frame record, both ways. */
#include "recording.h"

#include <string.h>

void RecordingTakeClientFrame(const ClientFrame* frame, RecordingFrame* row) {
  row->status = frame->status;
  row->signature = frame->frameSignature;
  row->pose[RECORDING_ROLL] = frame->roll;
  row->pose[RECORDING_PITCH] = frame->pitch;
  row->pose[RECORDING_YAW] = frame->yaw;
  row->pose[RECORDING_X] = frame->x;
  row->pose[RECORDING_Y] = frame->y;
  row->pose[RECORDING_Z] = frame->z;
}

void RecordingClientFrame(const RecordingFrame* row, ClientFrame* frame) {
  memset(frame, 0, sizeof *frame);
  frame->status = row->status;
  frame->frameSignature = row->signature;
  frame->roll = row->pose[RECORDING_ROLL];
  frame->pitch = row->pose[RECORDING_PITCH];
  frame->yaw = row->pose[RECORDING_YAW];
  frame->x = row->pose[RECORDING_X];
  frame->y = row->pose[RECORDING_Y];
  frame->z = row->pose[RECORDING_Z];
}
