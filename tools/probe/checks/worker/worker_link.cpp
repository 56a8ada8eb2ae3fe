#include "tools/probe/checks/worker/worker_link.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "tools/probe/checks/worker/code_address.h"

namespace probe {

namespace {

// How long a faulted thread waits for the parent to end the worker before it lets the
// exception end it.
constexpr DWORD kFaultWaitMilliseconds = 30000;

std::mutex sendLock;

LONG WINAPI ReportFault(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  WorkerLink* link = WorkerLink::Get();
  if (link != nullptr &&
      link->Send({WorkerMessageKind::kFault,
                  {HexNumber(record.ExceptionCode),
                   HexNumber(reinterpret_cast<std::uintptr_t>(record.ExceptionAddress)),
                   WhereInModule(record.ExceptionAddress)}})) {
    // The parent now has the stop sequence run and then ends this process.
    Sleep(kFaultWaitMilliseconds);
  }
  return EXCEPTION_EXECUTE_HANDLER;
}

HANDLE HandleAt(const char*& text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  text = *end == ',' ? end + 1 : end;
  return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value));
}

}  // namespace

WorkerLink* WorkerLink::Get() {
  static WorkerLink* const link = [] {
    char handles[128];
    const DWORD length = GetEnvironmentVariableA(kWorkerVariable, handles, sizeof handles);
    if (length == 0 || length >= sizeof handles) return static_cast<WorkerLink*>(nullptr);
    SetEnvironmentVariableA(kWorkerVariable, nullptr);  // not for the client's own children
    static WorkerLink made;
    return made.Open(handles) ? &made : nullptr;
  }();
  return link;
}

bool WorkerLink::Open(const char* handles) {
  const char* at = handles;
  pipe_ = HandleAt(at);
  stopEvent_ = HandleAt(at);
  emergencyEvent_ = HandleAt(at);
  parent_ = HandleAt(at);
  if (pipe_ == nullptr || stopEvent_ == nullptr || emergencyEvent_ == nullptr ||
      parent_ == nullptr) {
    return false;
  }
  // No system dialog for a fault, and the report goes to the parent instead.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX |
               SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(ReportFault);
  // Started before any client is loaded: a client stuck in its start-up code holds the
  // loader's lock, which a thread started later would wait for.
  const HANDLE thread = CreateThread(nullptr, 0, Listen, this, 0, &stopThreadId_);
  if (thread == nullptr) return false;
  CloseHandle(thread);
  // Beside the job the parent puts it in: a worker outside one still ends with its parent.
  const HANDLE watch = CreateThread(nullptr, 0, WatchParent, this, 0, nullptr);
  if (watch == nullptr) return false;
  CloseHandle(watch);
  return true;
}

unsigned long __stdcall WorkerLink::WatchParent(void* self) {
  WorkerLink& link = *static_cast<WorkerLink*>(self);
  // Signalled when the parent ends; failed when the handle was closed under it.
  WaitForSingleObject(link.parent_, INFINITE);
  TerminateProcess(GetCurrentProcess(), kWorkerOrphanedStatus);
  return 0;
}

bool WorkerLink::Orphaned() const {
  return linkBroken_.load() || WaitForSingleObject(parent_, 0) != WAIT_TIMEOUT;
}

void EndWorkerIfOrphaned() {
  WorkerLink* const link = WorkerLink::Get();
  if (link == nullptr) return;
  if (!link->Send({WorkerMessageKind::kLinkCheck, {}}) || link->Orphaned()) {
    TerminateProcess(GetCurrentProcess(), kWorkerOrphanedStatus);
  }
}

bool WorkerLink::Send(const WorkerMessage& message) {
  const std::string bytes = EncodeWorkerMessage(message);
  const std::lock_guard<std::mutex> hold(sendLock);
  DWORD written = 0;
  const bool sent =
      WriteFile(pipe_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  if (!sent) linkBroken_.store(true);
  return sent;
}

void WorkerLink::StageBegins(const std::string& name, unsigned long limitMilliseconds) {
  Send({WorkerMessageKind::kStageBegins, {name, std::to_string(limitMilliseconds)}});
}

namespace {

std::mutex emergencyLock;
WorkerLink::EmergencyStop emergencyStop;

}  // namespace

void WorkerLink::SetEmergencyStop(EmergencyStop stop) {
  const std::lock_guard<std::mutex> hold(emergencyLock);
  emergencyStop = std::move(stop);
}

bool WorkerLink::OnStopThread() const { return GetCurrentThreadId() == stopThreadId_; }

unsigned long __stdcall WorkerLink::Listen(void* self) {
  WorkerLink& link = *static_cast<WorkerLink*>(self);
  const HANDLE events[2] = {link.stopEvent_, link.emergencyEvent_};
  const DWORD woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
  if (woken == WAIT_OBJECT_0) {
    link.stopRequested_.store(true);
    // The emergency event alone from now on.
    if (WaitForSingleObject(link.emergencyEvent_, INFINITE) != WAIT_OBJECT_0) return 0;
  } else if (woken != WAIT_OBJECT_0 + 1) {
    return 0;
  }
  link.RunEmergencyStop();
  return 0;
}

void WorkerLink::RunEmergencyStop() {
  stopping_.store(true);
  EmergencyStop stop;
  {
    const std::lock_guard<std::mutex> hold(emergencyLock);
    stop = emergencyStop;
  }
  std::vector<std::string> done;
  if (stop) done = stop();
  Send({WorkerMessageKind::kStopDone, done});
}

WatchedCall::WatchedCall(const char* name, const char* step, unsigned long limitMilliseconds)
    : link_(WorkerLink::Get()) {
  if (link_ == nullptr) return;
  while (link_->Stopping() && !link_->OnStopThread()) Sleep(INFINITE);
  link_->Send({WorkerMessageKind::kCallBegins, {name, std::to_string(limitMilliseconds), step}});
}

WatchedCall::~WatchedCall() {
  if (link_ == nullptr) return;
  // A call that returns after the parent gave up on it goes no further.
  while (link_->Stopping() && !link_->OnStopThread()) Sleep(INFINITE);
  link_->Send({WorkerMessageKind::kCallEnds, {}});
}

}  // namespace probe
