/* Scripted frame sequences for demonstrations and tests, chosen by name when the client
 * starts (environment variable SIM_CLIENT_SCENARIO). Each NP_GetData call is one step.
 *
 *   sweep   every axis in turn, one second (60 steps) each: yaw, pitch, roll, x, y, z.
 *           Within its 60 steps an axis rises from 0 to its full positive range at step
 *           15, falls through 0 at step 30 to its full negative range at step 45 and
 *           returns to 0. Every step is a new frame (frame signature = step + 1).
 *   lost    the sweep, but steps 40 to 69 of every 120 carry status 1 (tracking lost).
 *   frozen  the sweep, but steps 40 to 129 of every 180 repeat the frame of step 39
 *           (same frame signature and pose), as a tracker that stopped delivering.
 *   altered-signature
 *           the handshake's text 2 has byte SIM_ALTERED_SIGNATURE_BYTE (or its
 *           terminator, if the text is shorter) replaced by '#'; frames stay zero. */
#ifndef SIM_CLIENT_SIM_SCENARIOS_H
#define SIM_CLIENT_SIM_SCENARIOS_H

#include <stdint.h>

#include "sim_client_control.h"

#define SIM_SCENARIO_VARIABLE "SIM_CLIENT_SCENARIO"
#define SIM_ALTERED_SIGNATURE_BYTE 10u

typedef enum SimScenario {
  SIM_SCENARIO_NONE = 0, /* frames come from Sim_SetFrame, as without a scenario */
  SIM_SCENARIO_SWEEP,
  SIM_SCENARIO_LOST,
  SIM_SCENARIO_FROZEN,
  SIM_SCENARIO_ALTERED_SIGNATURE,
  SIM_SCENARIO_UNKNOWN
} SimScenario;

/* NONE for a null or empty name, UNKNOWN for a name that is not one of the above. */
SimScenario SimScenarioNamed(const char* name);
/* The names a user may give, for messages. */
const char* SimScenarioNames(void);
/* Changes the 400-byte handshake record the way the scenario asks (most leave it). */
void SimScenarioSignature(SimScenario scenario, unsigned char* record400);
/* The frame the scenario delivers at the given step. */
void SimScenarioFrame(SimScenario scenario, uint32_t step, SimFrame* frame);

#endif
