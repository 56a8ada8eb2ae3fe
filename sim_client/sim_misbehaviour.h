/* Ways a client can wreck its caller, for the doctor's tests: each chosen by an
 * environment variable when the client starts, alone or together with a scenario.
 *
 *   SIM_CLIENT_HANG_IN=NAME[:N]    the Nth call (default the first) of entry point NAME
 *                                  never returns.
 *   SIM_CLIENT_FAULT_IN=NAME[:N]   the Nth call of NAME writes to an address near zero,
 *                                  an access violation (exception code 0xC0000005).
 *   SIM_CLIENT_CLOSE_HANDLES_IN=NAME[:N]
 *                                  on Windows, the Nth call of NAME closes every handle
 *                                  the process holds, its caller's too, and returns.
 *   NAME DllMain                   for either of the two, on Windows: the client's start-up
 *                                  code (process attach), so that LoadLibrary hangs or
 *                                  faults; read by DllMain itself, at no cost otherwise.
 *   SIM_CLIENT_OVERRUN_IN=NAME     NP_GetData or NP_GetSignature writes the byte 0x41 into
 *                                  the SIM_CLIENT_OVERRUN_BYTES bytes (default 16) after
 *                                  the end of its record, at every call.
 *   SIM_CLIENT_CALL_MILLISECONDS=M every call takes M milliseconds before it is handled.
 *   SIM_CLIENT_WRITE_IN=NAME[:N]   the Nth call of NAME writes SIM_CLIENT_WRITE_TEXT,
 *                                  SIM_CLIENT_WRITE_TIMES times over (default once), the
 *                                  way SIM_CLIENT_WRITE_TO names: "stdout" (default) or
 *                                  "stderr" through the C runtime, "handle" by WriteFile
 *                                  on the standard output's handle, or "console" by
 *                                  WriteConsoleA on the console itself ("CONOUT$"); the
 *                                  last two on Windows only (elsewhere: stdout). A chatty
 *                                  client, for the probe's keeping it apart from its report.
 *
 * N, M and the byte count are decimal. A name or number that is not understood is told
 * on standard error and the variable is ignored. */
#ifndef SIM_CLIENT_SIM_MISBEHAVIOUR_H
#define SIM_CLIENT_SIM_MISBEHAVIOUR_H

#include <stddef.h>

#include "sim_client_control.h"

#define SIM_HANG_VARIABLE "SIM_CLIENT_HANG_IN"
#define SIM_FAULT_VARIABLE "SIM_CLIENT_FAULT_IN"
#define SIM_CLOSE_HANDLES_VARIABLE "SIM_CLIENT_CLOSE_HANDLES_IN"
#define SIM_OVERRUN_VARIABLE "SIM_CLIENT_OVERRUN_IN"
#define SIM_OVERRUN_BYTES_VARIABLE "SIM_CLIENT_OVERRUN_BYTES"
#define SIM_CALL_MILLISECONDS_VARIABLE "SIM_CLIENT_CALL_MILLISECONDS"
#define SIM_WRITE_VARIABLE "SIM_CLIENT_WRITE_IN"
#define SIM_WRITE_TEXT_VARIABLE "SIM_CLIENT_WRITE_TEXT"
#define SIM_WRITE_TIMES_VARIABLE "SIM_CLIENT_WRITE_TIMES"
#define SIM_WRITE_TO_VARIABLE "SIM_CLIENT_WRITE_TO"
#define SIM_START_UP_NAME "DllMain"
#define SIM_OVERRUN_BYTE 0x41
#define SIM_DEFAULT_OVERRUN_BYTES 16u

/* Reads the variables; called with the client's other defaults. Returns 0 when none asks
 * for any misbehaviour, so that the client can skip the hooks below on its every call
 * (the frame benchmark counts the client's instructions too). */
int SimMisbehaviourLoad(void);
/* Called with every call the client receives, before it is handled: the delay, the
 * writing, the hang and the fault happen here. */
void SimMisbehaviourOnCall(SimEntry entry);
/* Called after entry filled its record of recordSize bytes at record. */
void SimMisbehaviourAfterFill(SimEntry entry, void* record, size_t recordSize);

#endif
