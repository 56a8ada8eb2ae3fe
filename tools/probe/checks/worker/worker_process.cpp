#include "tools/probe/checks/worker/worker_process.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "tools/probe/checks/worker/call_limits.h"
#include "tools/probe/checks/worker/worker_job.h"
#include "tools/probe/checks/worker/worker_link.h"

namespace probe {

namespace {

// What StartWorkersAs named; empty: the probe's own command line.
std::wstring workerArguments;

// How long a worker that closed its pipe may take to end before it is ended.
constexpr DWORD kDrainMilliseconds = 500;
// The exit status the parent gives a worker it ends.
constexpr UINT kTerminatedStatus = 0xDEAD;

// How often, and how far apart, starting the worker is tried.
constexpr int kWorkerStartAttempts = 3;
constexpr DWORD kWorkerStartRetryMilliseconds = 100;

std::string HandleText(HANDLE handle) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace

// What the reading thread and the parent share; the thread keeps it alive after the
// parent is done with the worker.
struct WorkerProcess::Shared {
  std::mutex lock;
  std::condition_variable arrived;
  std::deque<WorkerMessage> messages;
  bool pipeClosed = false;
  HANDLE pipe = nullptr;

  ~Shared() {
    if (pipe != nullptr) CloseHandle(pipe);
  }

  void Read() {
    WorkerMessageReader reader;
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
      reader.Feed(buffer, count);
      const std::lock_guard<std::mutex> hold(lock);
      while (std::optional<WorkerMessage> message = reader.Next()) {
        messages.push_back(std::move(*message));
      }
      arrived.notify_all();
      if (reader.Garbled()) break;
    }
    const std::lock_guard<std::mutex> hold(lock);
    pipeClosed = true;
    arrived.notify_all();
  }
};

WorkerProcess::WorkerProcess()
    : shared_(std::make_shared<Shared>()), job_(std::make_unique<WorkerJob>()) {}

WorkerProcess::~WorkerProcess() {
  if (process_ != nullptr) {
    Terminate();
    CloseHandle(process_);
  }
  if (stopEvent_ != nullptr) CloseHandle(stopEvent_);
  if (emergencyEvent_ != nullptr) CloseHandle(emergencyEvent_);
  if (parentForWorker_ != nullptr) CloseHandle(parentForWorker_);
}

void WorkerProcess::StartWorkersAs(const std::wstring& arguments) { workerArguments = arguments; }

bool WorkerProcess::Start(std::string& error) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  stopEvent_ = CreateEventW(&inherit, TRUE, FALSE, nullptr);
  emergencyEvent_ = CreateEventW(&inherit, TRUE, FALSE, nullptr);
  // The worker watches this process through it, and ends itself once it is gone.
  const bool parentShared =
      DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(),
                      &parentForWorker_, SYNCHRONIZE, TRUE, 0) != 0;
  if (stopEvent_ == nullptr || emergencyEvent_ == nullptr || !parentShared ||
      !CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    error = "could not make the pipe and events for a worker process";
    return false;
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  shared_->pipe = readEnd;
  const HANDLE consoleEnd = console_.Open();
  if (consoleEnd == nullptr) {
    CloseHandle(writeEnd);
    error = "could not make the pipe for a worker process's console output";
    return false;
  }

  wchar_t program[32768];
  const DWORD length = GetModuleFileNameW(nullptr, program, sizeof program / sizeof *program);
  const std::string handles = HandleText(writeEnd) + "," + HandleText(stopEvent_) + "," +
                              HandleText(emergencyEvent_) + "," + HandleText(parentForWorker_);
  std::wstring commandLine = workerArguments.empty()
                                 ? std::wstring(GetCommandLineW())
                                 : L"\"" + std::wstring(program) + L"\" " + workerArguments;
  // The worker has no console: what the client writes to standard output or error comes
  // here, kept apart from the report, and what it writes to a console of its own reaches
  // no one. Ctrl+C and the console's closing reach only this process, which decides what a
  // stop means and tells the worker.
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = consoleEnd;
  startup.hStdError = consoleEnd;
  PROCESS_INFORMATION started = {};
  SetEnvironmentVariableA(kWorkerVariable, handles.c_str());
  const bool named = length > 0 && length < sizeof program / sizeof *program;
  bool made = false;
  DWORD startError = ERROR_BAD_PATHNAME;
  // Under load, Wine now and then fails to start a process (error 1359) and starts it on a
  // second try; a few tries keep that from costing the user the whole diagnosis.
  for (int attempt = 0; named && !made && attempt < kWorkerStartAttempts; ++attempt) {
    if (attempt > 0) Sleep(kWorkerStartRetryMilliseconds);
    // Suspended until it is in the job, so that no code of it runs outside.
    made = CreateProcessW(program, &commandLine[0], nullptr, nullptr, TRUE,
                          DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP | CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &started) != 0;
    if (!made) startError = GetLastError();
  }
  SetEnvironmentVariableA(kWorkerVariable, nullptr);
  // The worker's ends alone keep the pipes open.
  CloseHandle(writeEnd);
  CloseHandle(consoleEnd);
  if (!made) {
    error = "could not start a worker process (error " + std::to_string(startError) + ")";
    return false;
  }
  // Out of the job (a job that forbids it, an old Windows) the worker still ends itself
  // once this process is gone, before it writes a file or starts tracking.
  job_->Hold(started.hProcess);
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  process_ = started.hProcess;
  std::thread([shared = shared_] { shared->Read(); }).detach();
  console_.StartReading();
  return true;
}

WorkerProcess::Event WorkerProcess::Wait(unsigned long milliseconds, WorkerMessage& message) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock<std::mutex> hold(shared_->lock);
  for (;;) {
    if (!shared_->messages.empty()) {
      message = std::move(shared_->messages.front());
      shared_->messages.pop_front();
      return Event::kMessage;
    }
    if (shared_->pipeClosed) break;
    // A worker can end while a process it started still holds the pipe open.
    if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) {
      // What it wrote last may still be in the pipe: read on until the pipe closes.
      if (shared_->arrived.wait_for(hold, std::chrono::milliseconds(kLastOutputMilliseconds), [&] {
            return !shared_->messages.empty() || shared_->pipeClosed;
          })) {
        continue;
      }
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return Event::kTimedOut;
    const auto slice = std::chrono::milliseconds(20);
    shared_->arrived.wait_for(hold, deadline - now < slice ? deadline - now : slice);
  }
  hold.unlock();
  // A worker that closed the pipe is ending; one that does not end is ended.
  if (WaitForSingleObject(process_, kDrainMilliseconds) != WAIT_OBJECT_0) Terminate();
  return Event::kEnded;
}

void WorkerProcess::RequestStop() { SetEvent(stopEvent_); }

void WorkerProcess::RequestEmergencyStop() { SetEvent(emergencyEvent_); }

void WorkerProcess::Terminate() {
  if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_, kTerminatedStatus);
    WaitForSingleObject(process_, INFINITE);
  }
}

unsigned long WorkerProcess::ExitCode() const {
  DWORD status = 0;
  GetExitCodeProcess(process_, &status);
  return status;
}

}  // namespace probe
