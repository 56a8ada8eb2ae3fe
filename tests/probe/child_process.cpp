#include "child_process.h"

#include <windows.h>

#include <thread>

#include "tools/probe/shared/unicode_text.h"

namespace {

std::string Quoted(const std::string& argument) { return "\"" + argument + "\""; }

// Reads a pipe to its end, pulling the trigger when its text first shows.
void Drain(HANDLE pipe, std::string& into, const OutputTrigger* trigger = nullptr) {
  char buffer[4096];
  DWORD read = 0;
  bool pulled = false;
  while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    into.append(buffer, read);
    if (trigger != nullptr && !pulled && into.find(trigger->text) != std::string::npos) {
      pulled = true;
      trigger->action();
    }
  }
}

// Sets variables for the life of this object, and puts the old values back after.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const ChildEnvironment& variables) {
    for (const auto& variable : variables) {
      char old[32768];
      const DWORD length = GetEnvironmentVariableA(variable.first.c_str(), old, sizeof old);
      saved_.push_back({variable.first, length > 0, std::string(old, length)});
      SetEnvironmentVariableA(variable.first.c_str(),
                              variable.second.empty() ? nullptr : variable.second.c_str());
    }
  }
  ~ScopedEnvironment() {
    for (const Saved& saved : saved_) {
      SetEnvironmentVariableA(saved.name.c_str(), saved.existed ? saved.value.c_str() : nullptr);
    }
  }

 private:
  struct Saved {
    std::string name;
    bool existed;
    std::string value;
  };
  std::vector<Saved> saved_;
};

}  // namespace

StartedChild StartChild(const std::string& program, const std::vector<std::string>& arguments,
                        const ChildEnvironment& environment, void* output, void* errors,
                        bool sharesConsole, const std::string& workingFolder) {
  std::string utf8CommandLine = Quoted(program);
  for (const std::string& argument : arguments) utf8CommandLine += " " + Quoted(argument);
  // The arguments are UTF-8, handed on in full Unicode.
  std::wstring commandLine = probe::WideFromUtf8(utf8CommandLine);
  const std::wstring folder = probe::WideFromUtf8(workingFolder);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = errors;
  PROCESS_INFORMATION process = {};
  const ScopedEnvironment scoped(environment);
  // Wine under load now and then fails a process start (error 1359) that a second try
  // makes; the probe tries its worker's start the same way.
  bool started = false;
  for (int attempt = 0; !started && attempt < 3; ++attempt) {
    if (attempt > 0) Sleep(100);
    started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE,
                             sharesConsole ? 0 : CREATE_NO_WINDOW, nullptr,
                             folder.empty() ? nullptr : folder.c_str(), &startup, &process) != 0;
  }
  if (!started) return {};
  CloseHandle(process.hThread);
  return {process.hProcess, process.dwProcessId};
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ChildEnvironment& environment, const OutputTrigger* trigger) {
  ProcessResult result;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0) ||
      !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    return result;
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  const StartedChild child =
      StartChild(program, arguments, environment, outWrite, errWrite, trigger != nullptr);
  result.started = child.process != nullptr;
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (result.started) {
    std::thread errors([&] { Drain(errRead, result.errors); });
    Drain(outRead, result.output, trigger);
    errors.join();
    WaitForSingleObject(child.process, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.process, &status);
    result.exitStatus = status;
    CloseHandle(child.process);
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return result;
}
