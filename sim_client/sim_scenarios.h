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
 *           terminator, if the text is shorter) replaced by '#'; frames stay zero.
 *   transmitting
 *           the sweep, stepping only while data transmission is on (from
 *           NP_StartDataTransmission to NP_StopDataTransmission); otherwise NP_GetData
 *           repeats the last frame. Every call but NP_GetData and NP_GetSignature is
 *           told on standard error, with its profile identifier or data mask, and
 *           appended to the file SIM_CLIENT_CALL_LOG names, when it names one.
 *   still   every frame the same (status 0, frame signature 1, yaw 1000): a client whose
 *           tracker software is not running.
 *   motionless
 *           a new frame at every step (status 0), always the same pose (yaw 1000).
 *   no-pose the sweep's new frames, each with a nonzero status: 1 at even steps, 2 at odd.
 *   many-statuses
 *           the sweep's new frames, each with a nonzero status cycling from 1 to 40.
 *   other-signature
 *           handshake texts unlike the build's: text 1 holds line breaks, a tab and
 *           bytes above 0x7e; text 2 fills 199 bytes; the sweep's frames, as a tracker
 *           client of another build that tracks.
 *   unsavable-signature
 *           the handshake's text 1 is empty and text 2 fills its 200 bytes with no
 *           terminator; frames stay zero.
 *   not-a-number
 *           a new frame at every step (status 0), every pose value a quiet NaN.
 *   infinite
 *           a new frame at every step (status 0), every pose value +infinity at even
 *           steps and -infinity at odd ones.
 *   nan-first
 *           the sweep, but the first frame's six pose values are NaN.
 *   still-not-a-number
 *           every frame the same (status 0, frame signature 1), every pose value a quiet
 *           NaN: a client that is not tracking and whose frame holds no numbers.
 *   replay  the frames of the recording named in SIM_CLIENT_RECORDING (sim_replay.h),
 *           one row per step, in order; once they run out, the last one again. A
 *           recording the reader refuses is told on standard error, and a still
 *           all-zero frame is served instead.
 * Clients that hang, fault, overrun their records or answer slowly: sim_misbehaviour.h. */
#ifndef SIM_CLIENT_SIM_SCENARIOS_H
#define SIM_CLIENT_SIM_SCENARIOS_H

#include <stdint.h>

#include "sim_client_control.h"

#define SIM_SCENARIO_VARIABLE "SIM_CLIENT_SCENARIO"
#define SIM_CALL_LOG_VARIABLE "SIM_CLIENT_CALL_LOG"
#define SIM_ALTERED_SIGNATURE_BYTE 10u

typedef enum SimScenario {
  SIM_SCENARIO_NONE = 0, /* frames come from Sim_SetFrame, as without a scenario */
  SIM_SCENARIO_SWEEP,
  SIM_SCENARIO_LOST,
  SIM_SCENARIO_FROZEN,
  SIM_SCENARIO_ALTERED_SIGNATURE,
  SIM_SCENARIO_TRANSMITTING,
  SIM_SCENARIO_STILL,
  SIM_SCENARIO_MOTIONLESS,
  SIM_SCENARIO_NO_POSE,
  SIM_SCENARIO_MANY_STATUSES,
  SIM_SCENARIO_OTHER_SIGNATURE,
  SIM_SCENARIO_UNSAVABLE_SIGNATURE,
  SIM_SCENARIO_NOT_A_NUMBER,
  SIM_SCENARIO_INFINITE,
  SIM_SCENARIO_NAN_FIRST,
  SIM_SCENARIO_STILL_NOT_A_NUMBER,
  SIM_SCENARIO_REPLAY,
  SIM_SCENARIO_UNKNOWN
} SimScenario;

/* NONE for a null or empty name, UNKNOWN for a name that is not one of the above. */
SimScenario SimScenarioNamed(const char* name);
/* The names a user may give, for messages. */
const char* SimScenarioNames(void);
/* Gets the scenario ready when the client starts or is reset; the scenario it comes to
 * (NONE when the replay's recording is refused). */
SimScenario SimScenarioStart(SimScenario scenario);
/* Changes the 400-byte handshake record the way the scenario asks (most leave it). */
void SimScenarioSignature(SimScenario scenario, unsigned char* record400);
/* The frame the scenario delivers at the given step. */
void SimScenarioFrame(SimScenario scenario, uint32_t step, ClientFrame* frame);
/* Whether NP_GetData takes the scenario's next step now, or repeats the last frame. */
int SimScenarioSteps(SimScenario scenario, int transmitting);
/* Called with every call the client receives, before it is handled. */
void SimScenarioCall(SimScenario scenario, SimEntry entry, uint64_t argument);

#endif
