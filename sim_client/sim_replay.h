/* The replay scenario's frames: a recording (tools/recording) read when the client
 * starts, served one row per NP_GetData call, the last row again once it has run out. */
#ifndef SIM_CLIENT_SIM_REPLAY_H
#define SIM_CLIENT_SIM_REPLAY_H

#include <stdint.h>

#include "sim_client_control.h"

#define SIM_RECORDING_VARIABLE "SIM_CLIENT_RECORDING"

/* Reads the recording named in SIM_CLIENT_RECORDING (any earlier one is let go). Returns
 * 0 after telling on standard error why it refuses it; nothing of it is served then. */
int SimReplayLoad(void);
/* Lets go of the recording read last, if any: a client reset to another scenario keeps
 * no frames of it. */
void SimReplayRelease(void);
/* The frame of the given step. */
void SimReplayFrame(uint32_t step, ClientFrame* frame);

#endif
