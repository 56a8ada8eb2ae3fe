/* Frames for the programs that drive the simulated client by hand (Sim_SetFrame). */
#ifndef SIM_CLIENT_SIM_FRAMES_H
#define SIM_CLIENT_SIM_FRAMES_H

#include <string.h>

#include "tracker_client/client_records.h"

/* A new frame (signature 1, status 0) with every pose value away from zero and each of
 * its own size, so that every control's query takes its full answering path. */
static inline ClientFrame SimFrameAwayFromZero(void) {
  ClientFrame frame;
  memset(&frame, 0, sizeof frame);
  frame.frameSignature = 1;
  frame.roll = -1500.0f;
  frame.pitch = -2000.0f;
  frame.yaw = 3000.0f;
  frame.x = 4000.0f;
  frame.y = -5000.0f;
  frame.z = 6000.0f;
  return frame;
}

#endif
