#include "sim_scenarios.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "sim_replay.h"
#include "tracker_client/client_records.h"

#define SWEEP_STEPS_PER_AXIS 60u
#define SWEEP_AXIS_COUNT 6u
#define LOST_CYCLE 120u
#define LOST_FIRST 40u
#define LOST_END 70u
#define FROZEN_CYCLE 180u
#define FROZEN_FIRST 40u
#define FROZEN_END 130u
#define STILL_YAW 1000.0f
#define MANY_STATUSES 40u
#define OTHER_TEXT2_LENGTH 199u
#define OTHER_TEXT2_LINE 40u

typedef enum PoseAxis { AXIS_ROLL, AXIS_PITCH, AXIS_YAW, AXIS_X, AXIS_Y, AXIS_Z } PoseAxis;

/* Full range on each side: the raw values at which the plugin's controls reach 1. */
typedef struct SweepAxis {
  PoseAxis axis;
  float positiveRange;
  float negativeRange;
} SweepAxis;

static const SweepAxis kSweepOrder[SWEEP_AXIS_COUNT] = {
    {AXIS_YAW, 12287.0f, 12287.0f}, {AXIS_PITCH, 7500.0f, 8191.0f},
    {AXIS_ROLL, 12287.0f, 12287.0f}, {AXIS_X, 16383.0f, 16383.0f},
    {AXIS_Y, 16383.0f, 16383.0f},   {AXIS_Z, 16383.0f, 16383.0f},
};

static const struct {
  const char* name;
  SimScenario scenario;
} kScenarioNames[] = {
    {"sweep", SIM_SCENARIO_SWEEP},
    {"lost", SIM_SCENARIO_LOST},
    {"frozen", SIM_SCENARIO_FROZEN},
    {"altered-signature", SIM_SCENARIO_ALTERED_SIGNATURE},
    {"transmitting", SIM_SCENARIO_TRANSMITTING},
    {"still", SIM_SCENARIO_STILL},
    {"motionless", SIM_SCENARIO_MOTIONLESS},
    {"no-pose", SIM_SCENARIO_NO_POSE},
    {"many-statuses", SIM_SCENARIO_MANY_STATUSES},
    {"other-signature", SIM_SCENARIO_OTHER_SIGNATURE},
    {"unsavable-signature", SIM_SCENARIO_UNSAVABLE_SIGNATURE},
    {"not-a-number", SIM_SCENARIO_NOT_A_NUMBER},
    {"infinite", SIM_SCENARIO_INFINITE},
    {"nan-first", SIM_SCENARIO_NAN_FIRST},
    {"still-not-a-number", SIM_SCENARIO_STILL_NOT_A_NUMBER},
    {"replay", SIM_SCENARIO_REPLAY},
};

static const char kOtherText1[] =
    "Simulated client answering other texts\r\nthan the build's,\tline 2\r\n\xe9\x7f\xff end";

SimScenario SimScenarioNamed(const char* name) {
  size_t i;
  if (name == NULL || name[0] == '\0') return SIM_SCENARIO_NONE;
  for (i = 0; i < sizeof kScenarioNames / sizeof kScenarioNames[0]; ++i) {
    if (strcmp(name, kScenarioNames[i].name) == 0) return kScenarioNames[i].scenario;
  }
  return SIM_SCENARIO_UNKNOWN;
}

const char* SimScenarioNames(void) {
  return "sweep, lost, frozen, altered-signature, transmitting, still, motionless, no-pose, "
         "many-statuses, other-signature, unsavable-signature, not-a-number, infinite, nan-first, "
         "still-not-a-number, replay";
}

SimScenario SimScenarioStart(SimScenario scenario) {
  if (scenario != SIM_SCENARIO_REPLAY) {
    SimReplayRelease();
    return scenario;
  }
  return SimReplayLoad() ? scenario : SIM_SCENARIO_NONE;
}

void SimScenarioSignature(SimScenario scenario, unsigned char* record400) {
  unsigned char* text2 = record400 + CLIENT_SIGNATURE_TEXT_SIZE;
  uint32_t position = 0;
  switch (scenario) {
    case SIM_SCENARIO_ALTERED_SIGNATURE:
      while (position < SIM_ALTERED_SIGNATURE_BYTE && text2[position] != 0) ++position;
      text2[position] = '#';
      return;
    case SIM_SCENARIO_OTHER_SIGNATURE:
      memset(record400, 0, 2 * CLIENT_SIGNATURE_TEXT_SIZE);
      memcpy(record400, kOtherText1, sizeof kOtherText1);
      for (position = 0; position < OTHER_TEXT2_LENGTH; ++position) {
        text2[position] = (unsigned char)(position % OTHER_TEXT2_LINE == OTHER_TEXT2_LINE - 1u
                                              ? '\n'
                                              : 'A' + position % 26u);
      }
      return;
    case SIM_SCENARIO_UNSAVABLE_SIGNATURE:
      record400[0] = 0;
      memset(text2, 'U', CLIENT_SIGNATURE_TEXT_SIZE);
      return;
    default:
      return;
  }
}

/* A triangle wave over one axis' steps: 0, +1 at a quarter, 0 at half, -1 at three
 * quarters. Whole-number steps over 15 give the peaks exactly. */
static float Triangle(uint32_t position) {
  const float quarter = (float)(SWEEP_STEPS_PER_AXIS / 4u);
  const float p = (float)position;
  if (position <= SWEEP_STEPS_PER_AXIS / 4u) return p / quarter;
  if (position <= 3u * SWEEP_STEPS_PER_AXIS / 4u) return (2.0f * quarter - p) / quarter;
  return (p - 4.0f * quarter) / quarter;
}

static void SweepFrame(uint32_t step, ClientFrame* frame) {
  const SweepAxis* axis = &kSweepOrder[(step / SWEEP_STEPS_PER_AXIS) % SWEEP_AXIS_COUNT];
  const float wave = Triangle(step % SWEEP_STEPS_PER_AXIS);
  const float value = wave >= 0.0f ? wave * axis->positiveRange : wave * axis->negativeRange;
  float pose[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  pose[axis->axis] = value;
  memset(frame, 0, sizeof *frame);
  frame->frameSignature = (uint16_t)(step + 1u);
  frame->roll = pose[AXIS_ROLL];
  frame->pitch = pose[AXIS_PITCH];
  frame->yaw = pose[AXIS_YAW];
  frame->x = pose[AXIS_X];
  frame->y = pose[AXIS_Y];
  frame->z = pose[AXIS_Z];
}

static void SetPose(ClientFrame* frame, float value) {
  frame->roll = value;
  frame->pitch = value;
  frame->yaw = value;
  frame->x = value;
  frame->y = value;
  frame->z = value;
}

void SimScenarioFrame(SimScenario scenario, uint32_t step, ClientFrame* frame) {
  switch (scenario) {
    case SIM_SCENARIO_SWEEP:
      SweepFrame(step, frame);
      return;
    case SIM_SCENARIO_LOST: {
      const uint32_t inCycle = step % LOST_CYCLE;
      SweepFrame(step, frame);
      if (inCycle >= LOST_FIRST && inCycle < LOST_END) frame->status = 1;
      return;
    }
    case SIM_SCENARIO_FROZEN: {
      const uint32_t inCycle = step % FROZEN_CYCLE;
      const int frozen = inCycle >= FROZEN_FIRST && inCycle < FROZEN_END;
      SweepFrame(frozen ? step - inCycle + FROZEN_FIRST - 1u : step, frame);
      return;
    }
    case SIM_SCENARIO_TRANSMITTING:
    case SIM_SCENARIO_OTHER_SIGNATURE:
      SweepFrame(step, frame);
      return;
    case SIM_SCENARIO_STILL:
    case SIM_SCENARIO_MOTIONLESS:
      memset(frame, 0, sizeof *frame);
      frame->frameSignature = scenario == SIM_SCENARIO_STILL ? 1u : (uint16_t)(step + 1u);
      frame->yaw = STILL_YAW;
      return;
    case SIM_SCENARIO_NO_POSE:
      SweepFrame(step, frame);
      frame->status = (uint16_t)(1u + step % 2u);
      return;
    case SIM_SCENARIO_MANY_STATUSES:
      SweepFrame(step, frame);
      frame->status = (uint16_t)(1u + step % MANY_STATUSES);
      return;
    case SIM_SCENARIO_NOT_A_NUMBER:
    case SIM_SCENARIO_INFINITE:
    case SIM_SCENARIO_STILL_NOT_A_NUMBER: {
      const float value = scenario != SIM_SCENARIO_INFINITE ? (float)NAN
                          : step % 2u == 0u                ? (float)INFINITY
                                                           : -(float)INFINITY;
      memset(frame, 0, sizeof *frame);
      frame->frameSignature =
          scenario == SIM_SCENARIO_STILL_NOT_A_NUMBER ? 1u : (uint16_t)(step + 1u);
      SetPose(frame, value);
      return;
    }
    case SIM_SCENARIO_NAN_FIRST:
      SweepFrame(step, frame);
      if (step == 0) SetPose(frame, (float)NAN);
      return;
    case SIM_SCENARIO_REPLAY:
      SimReplayFrame(step, frame);
      return;
    case SIM_SCENARIO_NONE:
    case SIM_SCENARIO_ALTERED_SIGNATURE:
    case SIM_SCENARIO_UNSAVABLE_SIGNATURE:
    case SIM_SCENARIO_UNKNOWN:
      break;
  }
  memset(frame, 0, sizeof *frame);
}

int SimScenarioSteps(SimScenario scenario, int transmitting) {
  return scenario != SIM_SCENARIO_TRANSMITTING || transmitting;
}

void SimScenarioCall(SimScenario scenario, SimEntry entry, uint64_t argument) {
  static const char* const kNames[] = SIM_ENTRY_NAMES;
  char line[160];
  const char* log;
  if (scenario != SIM_SCENARIO_TRANSMITTING || entry == SIM_NP_GetData ||
      entry == SIM_NP_GetSignature) {
    return;
  }
  if (entry == SIM_NP_RegisterWindowHandle) {
    snprintf(line, sizeof line, "simulated tracker client: %s %s\n", kNames[entry],
             argument != 0 ? "with a window" : "with no window");
  } else if (entry == SIM_NP_RegisterProgramProfileID || entry == SIM_NP_RequestData) {
    snprintf(line, sizeof line, "simulated tracker client: %s %lu\n", kNames[entry],
             (unsigned long)argument);
  } else {
    snprintf(line, sizeof line, "simulated tracker client: %s\n", kNames[entry]);
  }
  fputs(line, stderr);
  fflush(stderr);
  /* Also in a file, where it outlasts the process whatever becomes of its output. */
  log = getenv(SIM_CALL_LOG_VARIABLE);
  if (log != NULL && log[0] != '\0') {
    FILE* file = fopen(log, "a");
    if (file != NULL) {
      fputs(line, file);
      fclose(file);
    }
  }
}
