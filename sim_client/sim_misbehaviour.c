/* nanosleep, outside strict C11 */
#if !defined(_WIN32) && !defined(_POSIX_C_SOURCE)
#define _POSIX_C_SOURCE 199309L
#endif

#include "sim_misbehaviour.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#define ENTRY_COUNT SIM_ENTRY_END

/* One chosen call of one entry point; entry 0 when none is chosen. */
typedef struct ChosenCall {
  int entry;
  unsigned long nth;
} ChosenCall;

/* Where a chatty call writes its text. */
typedef enum WriteWay { WRITE_STDOUT, WRITE_STDERR, WRITE_HANDLE, WRITE_CONSOLE } WriteWay;

static ChosenCall hang;
static ChosenCall fault;
static ChosenCall closeHandles;
static ChosenCall chatty;
static WriteWay writeWay;
static unsigned long writeTimes;
static int overrunEntry;
static unsigned long overrunBytes;
static unsigned long callMilliseconds;
static unsigned long callsSoFar[ENTRY_COUNT];

static void SleepMilliseconds(unsigned long milliseconds) {
#ifdef _WIN32
  Sleep((DWORD)milliseconds);
#else
  struct timespec wait;
  wait.tv_sec = (time_t)(milliseconds / 1000u);
  wait.tv_nsec = (long)(milliseconds % 1000u) * 1000000L;
  nanosleep(&wait, NULL);
#endif
}

static void Ignored(const char* variable, const char* text, const char* why) {
  fprintf(stderr, "simulated tracker client: %s '%s' ignored: %s\n", variable, text, why);
}

/* A decimal number of digits only; 0 when text is no such number. */
static int ReadDecimal(const char* text, unsigned long* number) {
  char* end = NULL;
  if (text[0] < '0' || text[0] > '9') return 0;
  *number = strtoul(text, &end, 10);
  return *end == '\0';
}

static int EntryNamed(const char* name, size_t length) {
  static const char* const kNames[] = SIM_ENTRY_NAMES;
  int entry;
  for (entry = 1; entry < ENTRY_COUNT; ++entry) {
    if (strlen(kNames[entry]) == length && strncmp(kNames[entry], name, length) == 0) {
      return entry;
    }
  }
  return 0;
}

/* NAME or NAME:N from the variable; none when it is unset or not understood. */
static ChosenCall ReadChosenCall(const char* variable) {
  ChosenCall chosen = {0, 1};
  const char* text = getenv(variable);
  const char* colon;
  if (text == NULL || text[0] == '\0') return chosen;
  /* Taken by DllMain, which reads the variable itself. */
  if (strcmp(text, SIM_START_UP_NAME) == 0) return chosen;
  colon = strchr(text, ':');
  chosen.entry = EntryNamed(text, colon != NULL ? (size_t)(colon - text) : strlen(text));
  if (chosen.entry == 0) {
    Ignored(variable, text, "no entry point of that name");
  } else if (colon != NULL && (!ReadDecimal(colon + 1, &chosen.nth) || chosen.nth == 0)) {
    Ignored(variable, text, "the call's number is not a decimal number from 1");
    chosen.entry = 0;
  }
  return chosen;
}

static unsigned long ReadCount(const char* variable, unsigned long byDefault) {
  const char* text = getenv(variable);
  unsigned long number = byDefault;
  if (text == NULL || text[0] == '\0') return byDefault;
  if (!ReadDecimal(text, &number)) {
    Ignored(variable, text, "not a decimal number");
    return byDefault;
  }
  return number;
}

static WriteWay ReadWriteWay(void) {
  static const char* const kWays[] = {"stdout", "stderr", "handle", "console"};
  const char* text = getenv(SIM_WRITE_TO_VARIABLE);
  size_t way;
  if (text == NULL || text[0] == '\0') return WRITE_STDOUT;
  for (way = 0; way < sizeof kWays / sizeof *kWays; ++way) {
    if (strcmp(text, kWays[way]) == 0) return (WriteWay)way;
  }
  Ignored(SIM_WRITE_TO_VARIABLE, text, "not stdout, stderr, handle or console");
  return WRITE_STDOUT;
}

int SimMisbehaviourLoad(void) {
  ChosenCall overrun;
  hang = ReadChosenCall(SIM_HANG_VARIABLE);
  fault = ReadChosenCall(SIM_FAULT_VARIABLE);
  closeHandles = ReadChosenCall(SIM_CLOSE_HANDLES_VARIABLE);
  overrun = ReadChosenCall(SIM_OVERRUN_VARIABLE);
  overrunEntry = overrun.entry;
  if (overrunEntry != 0 && overrunEntry != SIM_NP_GetData && overrunEntry != SIM_NP_GetSignature) {
    Ignored(SIM_OVERRUN_VARIABLE, getenv(SIM_OVERRUN_VARIABLE),
            "only NP_GetData and NP_GetSignature fill a record");
    overrunEntry = 0;
  }
  overrunBytes = ReadCount(SIM_OVERRUN_BYTES_VARIABLE, SIM_DEFAULT_OVERRUN_BYTES);
  callMilliseconds = ReadCount(SIM_CALL_MILLISECONDS_VARIABLE, 0);
  chatty = ReadChosenCall(SIM_WRITE_VARIABLE);
  writeWay = ReadWriteWay();
  writeTimes = ReadCount(SIM_WRITE_TIMES_VARIABLE, 1);
  memset(callsSoFar, 0, sizeof callsSoFar);
  return hang.entry != 0 || fault.entry != 0 || closeHandles.entry != 0 || overrunEntry != 0 ||
         callMilliseconds != 0 || chatty.entry != 0;
}

static void NeverReturn(void) {
  for (;;) SleepMilliseconds(60000);
}

static void Fault(void) {
  /* Read from memory so that the compiler cannot see the address is near zero. */
  static volatile uintptr_t nearZero = 16;
  *(volatile int*)nearZero = 1;
}

/* Every handle value a process's handles take (multiples of 4, well under this bound), its
 * caller's handles among them: a client that tidies up what is not its own. */
static void CloseEveryHandle(void) {
#ifdef _WIN32
  uintptr_t value;
  for (value = 4; value < 0x10000u; value += 4) CloseHandle((HANDLE)value);
#endif
}

static void WriteOnce(const char* text) {
#ifdef _WIN32
  DWORD written = 0;
  if (writeWay == WRITE_HANDLE || writeWay == WRITE_CONSOLE) {
    const HANDLE out = writeWay == WRITE_HANDLE
                           ? GetStdHandle(STD_OUTPUT_HANDLE)
                           : CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                         OPEN_EXISTING, 0, NULL);
    /* A client does not check: with no handle or no console, its text goes nowhere. */
    if (writeWay == WRITE_HANDLE) {
      WriteFile(out, text, (DWORD)strlen(text), &written, NULL);
    } else if (out != INVALID_HANDLE_VALUE) {
      WriteConsoleA(out, text, (DWORD)strlen(text), &written, NULL);
      CloseHandle(out);
    }
    return;
  }
#endif
  fputs(text, writeWay == WRITE_STDERR ? stderr : stdout);
}

/* As a chatty client does: its own words, on whatever console its caller has. */
static void WriteText(void) {
  const char* text = getenv(SIM_WRITE_TEXT_VARIABLE);
  unsigned long time;
  if (text == NULL) return;
  for (time = 0; time < writeTimes; ++time) WriteOnce(text);
}

void SimMisbehaviourOnCall(SimEntry entry) {
  const unsigned long nth = ++callsSoFar[entry];
  if (callMilliseconds != 0) SleepMilliseconds(callMilliseconds);
  if ((int)entry == chatty.entry && nth == chatty.nth) WriteText();
  if ((int)entry == hang.entry && nth == hang.nth) NeverReturn();
  if ((int)entry == fault.entry && nth == fault.nth) Fault();
  if ((int)entry == closeHandles.entry && nth == closeHandles.nth) CloseEveryHandle();
}

void SimMisbehaviourAfterFill(SimEntry entry, void* record, size_t recordSize) {
  if ((int)entry != overrunEntry) return;
  memset((unsigned char*)record + recordSize, SIM_OVERRUN_BYTE, overrunBytes);
}

#ifdef _WIN32
/* Whether the variable chooses the client's start-up code. */
static int ChosenAtStartUp(const char* variable) {
  const char* text = getenv(variable);
  return text != NULL && strcmp(text, SIM_START_UP_NAME) == 0;
}

/* The client's start-up code: nothing to do, unless a hang or a fault is chosen in it. */
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    if (ChosenAtStartUp(SIM_HANG_VARIABLE)) NeverReturn();
    if (ChosenAtStartUp(SIM_FAULT_VARIABLE)) Fault();
  }
  return TRUE;
}
#endif
