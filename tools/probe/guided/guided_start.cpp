#include "tools/probe/guided/guided_start.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <cstring>

namespace probe {

namespace {

// Whether the process that started this one is a Windows process that still runs.
bool HasWindowsParent() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  const DWORD self = GetCurrentProcessId();
  DWORD parent = 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  }
  bool found = false;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && parent != 0 && !found;
       more = Process32NextW(snapshot, &entry)) {
    found = entry.th32ProcessID == parent;
  }
  CloseHandle(snapshot);
  return found;
}

}  // namespace

ConsoleAtStart ThisConsole() {
  DWORD processes[4];
  const DWORD count = GetConsoleProcessList(processes, sizeof processes / sizeof *processes);
  const char* forced = std::getenv("TRACKIR_PROBE_TEST_WINDOWS_PARENT");
  const bool parent = (forced != nullptr && std::strcmp(forced, "1") == 0) || HasWindowsParent();
  return {count, parent};
}

}  // namespace probe
