#include "console_events.h"

#include <windows.h>
#include <winternl.h>

#include <cstdlib>

namespace {

// This program stays; the event is meant for the child it starts.
BOOL WINAPI KeepRunning(DWORD /*event*/) { return TRUE; }

// Wine's console routine passes no event at all to a process started in a new process
// group, as the probe starts its worker, where Windows holds back only Ctrl+C there. For
// an event that ends the process that flag is cleared first, so that the process's
// handlers are called as Windows calls them.
bool LetEveryEventIn(HANDLE process) {
  using Query = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic = {};
  if (query == nullptr ||
      query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
    return false;
  }
  PRTL_USER_PROCESS_PARAMETERS parameters = nullptr;
  if (!ReadProcessMemory(process, &basic.PebBaseAddress->ProcessParameters, &parameters,
                         sizeof parameters, nullptr)) {
    return false;
  }
  // The console flags follow the parameters' four 32-bit fields and the console's handle.
  char* const flagsAt = reinterpret_cast<char*>(parameters) + 4 * sizeof(ULONG) + sizeof(HANDLE);
  ULONG flags = 0;
  if (!ReadProcessMemory(process, flagsAt, &flags, sizeof flags, nullptr)) return false;
  flags &= ~1UL;  // "ignore Ctrl+C"
  return WriteProcessMemory(process, flagsAt, &flags, sizeof flags, nullptr) != 0;
}

}  // namespace

void ConsoleCtrlCTest::SetUp() {
  SetConsoleCtrlHandler(KeepRunning, TRUE);
  if (GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) return;
  if (std::getenv("TRACKIR_NEEDS_CONSOLE_EVENTS") != nullptr) {
    FAIL() << "this console does not pass Ctrl+C on (error " << GetLastError() << ")";
  }
  GTEST_SKIP() << "this console does not pass Ctrl+C on; the run under a terminal covers it";
}

void ConsoleCtrlCTest::TearDown() { SetConsoleCtrlHandler(KeepRunning, FALSE); }

void* StartConsoleEvent(void* process, unsigned long event) {
  // The routine lies in the system's own library, which is at the same address in every
  // process of a session (under Wine, at its fixed base).
  const HMODULE system = GetModuleHandleW(L"kernelbase.dll");
  const FARPROC routine = system != nullptr ? GetProcAddress(system, "CtrlRoutine") : nullptr;
  if (routine == nullptr) return nullptr;
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && !LetEveryEventIn(process)) {
    return nullptr;
  }
  return CreateRemoteThread(process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(
                                                     reinterpret_cast<void (*)()>(routine)),
                            reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)), 0, nullptr);
}
