/* The simulated tracker client's control interface, for tests and tools that load the
 * same NPClient64.dll by its full path and so share its one instance with the plugin. */
#ifndef SIM_CLIENT_SIM_CLIENT_CONTROL_H
#define SIM_CLIENT_SIM_CLIENT_CONTROL_H

#include <stdint.h>

#include "tracker_client/client_entry_point_list.h"
#include "tracker_client/client_records.h"

#if defined(_WIN32) && defined(SIM_CLIENT_BUILDING)
#define SIM_EXPORT __declspec(dllexport)
#else
#define SIM_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The client's entry points, as they appear in the call log: the bound ones in binding
 * order from 1, then NP_GetSignature. */
#define SIM_ENTRY_ENUMERATOR(name, type, required) SIM_##name,
typedef enum SimEntry {
  SIM_NO_ENTRY = 0,
  CLIENT_BOUND_ENTRY_POINT_LIST(SIM_ENTRY_ENUMERATOR)
  CLIENT_HANDSHAKE_ENTRY_POINT(SIM_ENTRY_ENUMERATOR)
  SIM_ENTRY_END
} SimEntry;
#undef SIM_ENTRY_ENUMERATOR

/* The entry points' names, indexed by SimEntry ("" at SIM_NO_ENTRY): an initialiser for
 * a table of names. */
#define SIM_ENTRY_NAME(name, type, required) #name,
#define SIM_ENTRY_NAMES \
  {"", CLIENT_BOUND_ENTRY_POINT_LIST(SIM_ENTRY_NAME) CLIENT_HANDSHAKE_ENTRY_POINT(SIM_ENTRY_NAME)}

/* One received call. argument: the window handle, profile identifier or data mask the
 * call carried; 0 for calls that carry a record address or nothing. */
typedef struct SimCall {
  int32_t entry;
  uint64_t argument;
} SimCall;

#define SIM_LOG_CAPACITY 4096

/* The environment variable that sets the result at each reset (decimal, or hex with 0x):
 * with it, a scenario's entry points return nonzero too. */
#define SIM_RESULT_VARIABLE "SIM_CLIENT_RESULT"

/* Back to the start: the build's expected texts, an all-zero frame, an empty log,
 * records filled, logging on, no automatic frame advance, the result named in the
 * environment (0 when unset), and the scenario named there (none when unset) from its
 * first step. */
SIM_EXPORT void Sim_Reset(void);
/* The 400 bytes NP_GetSignature writes, exactly (no terminator is added). */
SIM_EXPORT void Sim_SetSignatureRecord(const unsigned char* record400);
/* The frame every later NP_GetData delivers, whole; it also ends any scenario
 * (sim_scenarios.h), which otherwise decides each frame. */
SIM_EXPORT void Sim_SetFrame(const ClientFrame* frame);
/* Starts the named scenario (sim_scenarios.h) from its first step, as the environment's
 * SIM_CLIENT_SCENARIO does at a reset, with the handshake texts left as they are: for a
 * program that steers a client it loaded itself. 0, with nothing changed, for a name the
 * client does not know. */
SIM_EXPORT int Sim_SetScenario(const char* name);
/* The frame NP_GetData delivered last (the one it delivers next, when nothing advances it). */
SIM_EXPORT void Sim_GetFrame(ClientFrame* frame);
/* 0: NP_GetData and NP_GetSignature return without writing their records. */
SIM_EXPORT void Sim_SetFillRecords(int fill);
/* 0: calls are not logged (a quiet client for measurements). */
SIM_EXPORT void Sim_SetLogging(int logging);
/* 1: each NP_GetData first advances the frame signature by one, so every frame is new. */
SIM_EXPORT void Sim_SetAutoAdvance(int advance);
/* What every entry point returns from now on. A genuine client may answer with nonzero
 * codes; the plugin must not depend on them. */
SIM_EXPORT void Sim_SetResult(int result);
/* Calls received since the last reset or clear (also those past the log's capacity). */
SIM_EXPORT int Sim_CallCount(void);
/* Copies logged call index into *call; 0 when index is out of the log. */
SIM_EXPORT int Sim_GetCall(int index, SimCall* call);
SIM_EXPORT void Sim_ClearLog(void);

#ifdef __cplusplus
}
#endif

#endif
