#include "child_process.h"

#include <windows.h>

#include <thread>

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
  explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::string>>& variables) {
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

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const OutputTrigger* trigger) {
  ProcessResult result;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0) ||
      !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    return result;
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

  std::string utf8CommandLine = Quoted(program);
  for (const std::string& argument : arguments) utf8CommandLine += " " + Quoted(argument);
  // The arguments are UTF-8, handed on in full Unicode.
  std::wstring commandLine(utf8CommandLine.size() + 1, L'\0');
  commandLine.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8CommandLine.c_str(), -1, &commandLine[0],
                          static_cast<int>(commandLine.size())) - 1));

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process = {};
  {
    const ScopedEnvironment scoped(environment);
    // Wine under load now and then fails a process start (error 1359) that a second try
    // makes; the probe tries its worker's start the same way.
    for (int attempt = 0; !result.started && attempt < 3; ++attempt) {
      if (attempt > 0) Sleep(100);
      result.started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE,
                                      trigger != nullptr ? 0 : CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &process) != 0;
    }
  }
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (result.started) {
    std::thread errors([&] { Drain(errRead, result.errors); });
    Drain(outRead, result.output, trigger);
    errors.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    result.exitStatus = status;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return result;
}
