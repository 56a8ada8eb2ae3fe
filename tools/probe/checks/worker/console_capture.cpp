#include "tools/probe/checks/worker/console_capture.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tools/probe/checks/worker/call_limits.h"

namespace probe {

// What the reading thread and the parent share; the thread keeps it alive after the
// parent is done with the worker.
struct ConsoleCapture::Shared {
  std::mutex lock;
  std::condition_variable closed;
  CapturedConsole console;
  bool reading = false;
  bool pipeClosed = false;
  HANDLE readEnd = nullptr;

  ~Shared() {
    if (readEnd != nullptr) CloseHandle(readEnd);
  }

  void Read() {
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0) {
      const std::lock_guard<std::mutex> hold(lock);
      const std::size_t room = kKeptConsoleBytes - console.kept.size();
      console.kept.append(buffer, count < room ? count : room);
      console.total += count;
    }
    const std::lock_guard<std::mutex> hold(lock);
    pipeClosed = true;
    closed.notify_all();
  }
};

ConsoleCapture::ConsoleCapture() : shared_(std::make_shared<Shared>()) {}

ConsoleCapture::~ConsoleCapture() = default;

void* ConsoleCapture::Open() {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&shared_->readEnd, &writeEnd, &inherit, 0)) return nullptr;
  SetHandleInformation(shared_->readEnd, HANDLE_FLAG_INHERIT, 0);
  return writeEnd;
}

void ConsoleCapture::StartReading() {
  if (shared_->readEnd == nullptr) return;
  shared_->reading = true;
  std::thread([shared = shared_] { shared->Read(); }).detach();
}

CapturedConsole ConsoleCapture::Collected() const {
  std::unique_lock<std::mutex> hold(shared_->lock);
  if (shared_->reading) {
    shared_->closed.wait_for(hold, std::chrono::milliseconds(kLastOutputMilliseconds), [this] { return shared_->pipeClosed; });
  }
  return shared_->console;
}

}  // namespace probe
