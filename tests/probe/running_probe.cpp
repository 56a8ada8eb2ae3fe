#include "running_probe.h"

#include <windows.h>
#include <tlhelp32.h>

#include <chrono>

#include "tools/probe/shared/unicode_text.h"

RunningProbe::RunningProbe(const std::string& program, const std::vector<std::string>& arguments,
                           const ChildEnvironment& environment, const std::string& workingFolder) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE outWrite = nullptr;
  if (!CreatePipe(&outRead_, &outWrite, &inherit, 0)) return;
  SetHandleInformation(outRead_, HANDLE_FLAG_INHERIT, 0);
  const StartedChild child =
      StartChild(program, arguments, environment, outWrite, outWrite, false, workingFolder);
  CloseHandle(outWrite);
  if (child.process == nullptr) return;
  process_ = child.process;
  processId_ = child.id;
  const std::wstring wideProgram = probe::WideFromUtf8(program);
  programName_ = wideProgram.substr(wideProgram.find_last_of(L"\\/") + 1);
  reader_ = std::thread([this] {
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(outRead_, buffer, sizeof buffer, &read, nullptr) && read > 0) {
      const std::lock_guard<std::mutex> hold(lock_);
      output_.append(buffer, read);
    }
    const std::lock_guard<std::mutex> hold(lock_);
    ended_ = true;
  });
}

RunningProbe::~RunningProbe() {
  if (process_ != nullptr) {
    Kill();
    CloseHandle(process_);
  }
  // The pipe ends when the last process holding its write end, the worker too, is gone.
  if (reader_.joinable()) reader_.join();
  if (outRead_ != nullptr) CloseHandle(outRead_);
}

bool RunningProbe::WaitForOutput(const std::string& text, unsigned long milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      if (output_.find(text) != std::string::npos) return true;
      if (ended_) return false;
    }
    Sleep(20);
  }
  return false;
}

void* RunningProbe::OpenWorker() const {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  HANDLE worker = nullptr;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && worker == nullptr;
       more = Process32NextW(snapshot, &entry)) {
    // The worker is the probe's program started again; Wine may give the probe a console
    // host of its own as a child too.
    if (entry.th32ParentProcessID == processId_ && entry.th32ProcessID != processId_ &&
        _wcsicmp(entry.szExeFile, programName_.c_str()) == 0) {
      // With the rights to start a thread in it, as the console does to deliver an event.
      worker = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_CREATE_THREAD |
                               PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                               PROCESS_VM_READ | PROCESS_VM_WRITE,
                           FALSE, entry.th32ProcessID);
    }
  }
  CloseHandle(snapshot);
  return worker;
}

void RunningProbe::Kill() {
  if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_, 9);
    WaitForSingleObject(process_, INFINITE);
  }
}

unsigned long RunningProbe::WaitForExit() {
  WaitForSingleObject(process_, INFINITE);
  if (reader_.joinable()) reader_.join();
  DWORD status = 0;
  GetExitCodeProcess(process_, &status);
  return status;
}

std::string RunningProbe::Output() {
  const std::lock_guard<std::mutex> hold(lock_);
  return output_;
}
