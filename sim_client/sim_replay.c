#include "sim_replay.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tools/recording/recording.h"

static Recording replayed;

int SimReplayLoad(void) {
  const char* path = getenv(SIM_RECORDING_VARIABLE);
  char error[RECORDING_ERROR_CAPACITY];
  FILE* in;
  int read;
  RecordingRelease(&replayed);
  if (path == NULL || path[0] == '\0') {
    fprintf(stderr, "simulated tracker client: the replay scenario needs %s, the recording "
            "to replay; serving a still frame\n", SIM_RECORDING_VARIABLE);
    return 0;
  }
  in = fopen(path, "rb");
  if (in == NULL) {
    fprintf(stderr, "simulated tracker client: %s: the recording cannot be opened; "
            "serving a still frame\n", path);
    return 0;
  }
  read = RecordingRead(in, path, &replayed, error);
  fclose(in);
  if (!read) {
    fprintf(stderr, "simulated tracker client: %s; serving a still frame\n", error);
    return 0;
  }
  return 1;
}

void SimReplayRelease(void) { RecordingRelease(&replayed); }

void SimReplayFrame(uint32_t step, ClientFrame* frame) {
  if (replayed.frameCount == 0) {
    memset(frame, 0, sizeof *frame);
    return;
  }
  RecordingClientFrame(&replayed.frames[step < replayed.frameCount ? step : replayed.frameCount - 1],
                       frame);
}
