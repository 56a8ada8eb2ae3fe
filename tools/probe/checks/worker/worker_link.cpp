#include "tools/probe/checks/worker/worker_link.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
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

// A thread that has been created has not begun yet: before it runs its function it
// takes the loader's lock, to tell each loaded DLL that it started. A client stuck in its
// start-up code holds that lock, so a thread that had not begun by then never would
// (seen on a loaded machine: the stop thread never answered a hang in the start-up code).
// So the worker's own threads are started and seen running before any client is loaded.
struct ThreadStart {
  LPTHREAD_START_ROUTINE function;
  void* argument;
  HANDLE running;
};

DWORD WINAPI BeginThread(void* start) {
  const ThreadStart begun = *static_cast<ThreadStart*>(start);
  SetEvent(begun.running);  // past the loader's lock: the caller's start may go
  return begun.function(begun.argument);
}

bool StartRunningThread(LPTHREAD_START_ROUTINE function, void* argument, DWORD* id) {
  ThreadStart start{function, argument, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  if (start.running == nullptr) return false;
  const HANDLE thread = CreateThread(nullptr, 0, BeginThread, &start, 0, id);
  bool running = false;
  if (thread != nullptr) {
    // Nothing holds the loader's lock yet, so the thread begins; a thread that ended
    // first never ran.
    const HANDLE either[2] = {start.running, thread};
    running = WaitForMultipleObjects(2, either, FALSE, INFINITE) == WAIT_OBJECT_0;
    CloseHandle(thread);
  }
  CloseHandle(start.running);
  return running;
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
  // Standard output and error are a pipe the parent reads, and a client that shares this
  // process's C runtime writes through its streams: unbuffered, its text arrives as it is
  // written, not lost in a buffer when the worker is ended.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  // Running before any client is loaded (see StartRunningThread).
  if (!StartRunningThread(Listen, this, &stopThreadId_)) return false;
  // Beside the job the parent puts it in: a worker outside one still ends with its parent.
  return StartRunningThread(WatchParent, this, nullptr);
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
