/* A stand-in for the tracker vendor's client library: it answers the handshake, serves
 * frames set through its control interface (or a scripted scenario, sim_scenarios.h),
 * returns one chosen result from every entry point and logs every call. Variants leave
 * out an entry point when SIM_OMIT_<name> is defined. */
#include "sim_client_control.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "sim_misbehaviour.h"
#include "sim_scenarios.h"

#include "client_build_constants.h"
#include "tracker_client/client_records.h"

static const unsigned char kDefaultText1[] = {CLIENT_SIGNATURE_TEXT1_BYTES};
static const unsigned char kDefaultText2[] = {CLIENT_SIGNATURE_TEXT2_BYTES};

static unsigned char signatureRecord[sizeof(ClientSignature)];
static ClientFrame currentFrame;
static SimCall callLog[SIM_LOG_CAPACITY];
static int callCount;
static int fillRecords = 1;
static int logging = 1;
static int autoAdvance;
static int result;
static int transmitting;
static int initialised;
static int misbehaving; /* any SIM_CLIENT_*_IN or delay variable was set at the last reset */
static SimScenario scenario;
static uint32_t scenarioStep;

/* The scenario named in the environment; none when the variable is unset. */
static SimScenario ScenarioFromEnvironment(void) {
  const char* name = getenv(SIM_SCENARIO_VARIABLE);
  SimScenario named = SimScenarioNamed(name);
  if (named == SIM_SCENARIO_UNKNOWN) {
    fprintf(stderr,
            "simulated tracker client: unknown %s '%s' (known: %s); serving a still frame\n",
            SIM_SCENARIO_VARIABLE, name, SimScenarioNames());
    named = SIM_SCENARIO_NONE;
  }
  return named;
}

/* The result named in the environment; 0 when the variable is unset. */
static int ResultFromEnvironment(void) {
  const char* text = getenv(SIM_RESULT_VARIABLE);
  char* end = NULL;
  long long value;
  if (text == NULL || text[0] == '\0') return 0;
  value = strtoll(text, &end, 0);
  if (*end != '\0' || value < INT_MIN || value > INT_MAX) {
    fprintf(stderr,
            "simulated tracker client: %s '%s' is not a whole number that fits an int; "
            "every entry point returns 0\n",
            SIM_RESULT_VARIABLE, text);
    return 0;
  }
  return (int)value;
}

static void LoadDefaults(void) {
  memset(signatureRecord, 0, sizeof signatureRecord);
  memcpy(signatureRecord, kDefaultText1, sizeof kDefaultText1);
  memcpy(signatureRecord + CLIENT_SIGNATURE_TEXT_SIZE, kDefaultText2, sizeof kDefaultText2);
  memset(&currentFrame, 0, sizeof currentFrame);
  callCount = 0;
  fillRecords = 1;
  logging = 1;
  autoAdvance = 0;
  result = ResultFromEnvironment();
  transmitting = 0;
  scenario = SimScenarioStart(ScenarioFromEnvironment());
  scenarioStep = 0;
  SimScenarioSignature(scenario, signatureRecord);
  misbehaving = SimMisbehaviourLoad();
  initialised = 1;
}

/* The defaults come in with the first call of any kind, so no load-time code is needed. */
static void EnsureInitialised(void) {
  if (!initialised) LoadDefaults();
}

/* Every call comes here first: it moves the transmission state, the scenario may tell
 * it, it is logged, and then any misbehaviour chosen for it happens. Inline, since the
 * frame benchmark counts the client's instructions with the plugin's. */
static inline void Record(SimEntry entry, uint64_t argument) {
  EnsureInitialised();
  if (entry == SIM_NP_StartDataTransmission) transmitting = 1;
  if (entry == SIM_NP_StopDataTransmission) transmitting = 0;
  SimScenarioCall(scenario, entry, argument);
  if (logging) {
    if (callCount < SIM_LOG_CAPACITY) {
      callLog[callCount].entry = entry;
      callLog[callCount].argument = argument;
    }
    ++callCount;
  }
  if (misbehaving) SimMisbehaviourOnCall(entry);
}

SIM_EXPORT void Sim_Reset(void) { LoadDefaults(); }

SIM_EXPORT void Sim_SetSignatureRecord(const unsigned char* record400) {
  EnsureInitialised();
  memcpy(signatureRecord, record400, sizeof signatureRecord);
}

SIM_EXPORT void Sim_SetFrame(const ClientFrame* frame) {
  EnsureInitialised();
  currentFrame = *frame;
  scenario = SIM_SCENARIO_NONE;  /* a frame set by hand replaces any scenario */
}

SIM_EXPORT int Sim_SetScenario(const char* name) {
  const SimScenario named = SimScenarioNamed(name);
  EnsureInitialised();
  if (named == SIM_SCENARIO_UNKNOWN) return 0;
  scenario = SimScenarioStart(named);
  scenarioStep = 0;
  return 1;
}

SIM_EXPORT void Sim_GetFrame(ClientFrame* frame) {
  EnsureInitialised();
  *frame = currentFrame;
}

SIM_EXPORT void Sim_SetFillRecords(int fill) {
  EnsureInitialised();
  fillRecords = fill;
}

SIM_EXPORT void Sim_SetLogging(int on) {
  EnsureInitialised();
  logging = on;
}

SIM_EXPORT void Sim_SetAutoAdvance(int advance) {
  EnsureInitialised();
  autoAdvance = advance;
}

SIM_EXPORT void Sim_SetResult(int value) {
  EnsureInitialised();
  result = value;
}

SIM_EXPORT int Sim_CallCount(void) {
  EnsureInitialised();
  return callCount;
}

SIM_EXPORT int Sim_GetCall(int index, SimCall* call) {
  EnsureInitialised();
  if (index < 0 || index >= callCount || index >= SIM_LOG_CAPACITY) return 0;
  *call = callLog[index];
  return 1;
}

SIM_EXPORT void Sim_ClearLog(void) {
  EnsureInitialised();
  callCount = 0;
}

#ifndef SIM_OMIT_NP_GetSignature
SIM_EXPORT int NP_GetSignature(ClientSignature* signature) {
  Record(SIM_NP_GetSignature, 0);
  if (fillRecords) {
    memcpy(signature, signatureRecord, sizeof signatureRecord);
    if (misbehaving) SimMisbehaviourAfterFill(SIM_NP_GetSignature, signature, sizeof *signature);
  }
  return result;
}
#endif

#ifndef SIM_OMIT_NP_RegisterWindowHandle
SIM_EXPORT int NP_RegisterWindowHandle(void* window) {
  Record(SIM_NP_RegisterWindowHandle, (uint64_t)(uintptr_t)window);
  return result;
}
#endif

#ifndef SIM_OMIT_NP_UnregisterWindowHandle
SIM_EXPORT int NP_UnregisterWindowHandle(void) {
  Record(SIM_NP_UnregisterWindowHandle, 0);
  return result;
}
#endif

#ifndef SIM_OMIT_NP_RegisterProgramProfileID
SIM_EXPORT int NP_RegisterProgramProfileID(uint16_t profileId) {
  Record(SIM_NP_RegisterProgramProfileID, profileId);
  return result;
}
#endif

#ifndef SIM_OMIT_NP_QueryVersion
SIM_EXPORT int NP_QueryVersion(uint64_t* version) {
  Record(SIM_NP_QueryVersion, 0);
  *version = 0x0500;  /* all 8 bytes, so a narrower variable is overrun */
  return result;
}
#endif

#ifndef SIM_OMIT_NP_RequestData
SIM_EXPORT int NP_RequestData(uint16_t dataMask) {
  Record(SIM_NP_RequestData, dataMask);
  return result;
}
#endif

#ifndef SIM_OMIT_NP_GetData
SIM_EXPORT int NP_GetData(ClientFrame* frame) {
  Record(SIM_NP_GetData, 0);
  if (scenario != SIM_SCENARIO_NONE) {
    if (SimScenarioSteps(scenario, transmitting)) {
      SimScenarioFrame(scenario, scenarioStep++, &currentFrame);
    }
  } else if (autoAdvance) {
    ++currentFrame.frameSignature;
  }
  if (!fillRecords) return result;
  *frame = currentFrame;
  if (misbehaving) SimMisbehaviourAfterFill(SIM_NP_GetData, frame, sizeof *frame);
  return result;
}
#endif

#ifndef SIM_OMIT_NP_StopCursor
SIM_EXPORT int NP_StopCursor(void) {
  Record(SIM_NP_StopCursor, 0);
  return result;
}
#endif

#ifndef SIM_OMIT_NP_StartDataTransmission
SIM_EXPORT int NP_StartDataTransmission(void) {
  Record(SIM_NP_StartDataTransmission, 0);
  return result;
}
#endif

#ifndef SIM_OMIT_NP_StopDataTransmission
SIM_EXPORT int NP_StopDataTransmission(void) {
  Record(SIM_NP_StopDataTransmission, 0);
  return result;
}
#endif
