#include "tools/probe/selftest/bundled_client.h"

#include "tools/probe/shared/path_parts.h"
#include "tools/probe/shared/unicode_text.h"
#include "tools/probe/shared/windows_error.h"

namespace probe {

namespace {

template <typename Function>
bool Bind(HMODULE module, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  if (function == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
  return function != nullptr;
}

}  // namespace

BundledClient::~BundledClient() {
  if (module_ != nullptr) FreeLibrary(module_);
}

bool BundledClient::Open(const std::string& folder, std::string& error) {
  path_ = folder + "\\NPClient64.dll";
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(path_).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = "there is no file '" + path_ + "'";
    return false;
  }
  const std::wstring widePath = WideFromUtf8(path_);
  module_ = LoadLibraryW(widePath.c_str());
  if (module_ == nullptr) {
    const DWORD failure = GetLastError();  // before the words, which may set another
    error = "'" + path_ + "' could not be loaded (" + DescribeWindowsError(failure) + ")";
    return false;
  }
  std::string missing;
  Bind(module_, "Sim_Reset", reset_, missing);
  Bind(module_, "Sim_SetSignatureRecord", setSignatureRecord_, missing);
  Bind(module_, "Sim_SetScenario", setScenario_, missing);
  Bind(module_, "Sim_SetFrame", setFrame_, missing);
  Bind(module_, "Sim_GetFrame", getFrame_, missing);
  Bind(module_, "Sim_CallCount", callCount_, missing);
  Bind(module_, "Sim_GetCall", getCall_, missing);
  Bind(module_, "Sim_ClearLog", clearLog_, missing);
  if (!missing.empty()) {
    error = "'" + path_ + "' is not the simulated client of this probe: it does not export " +
            missing;
    return false;
  }
  return true;
}

void BundledClient::Reset(const unsigned char* signatureRecord) const {
  reset_();
  // A scenario named in the environment (for the project's own tests) gives way too.
  const ClientFrame still = {};
  setFrame_(&still);
  setSignatureRecord_(signatureRecord);
  clearLog_();
}

ClientFrame BundledClient::Frame() const {
  ClientFrame frame = {};
  getFrame_(&frame);
  return frame;
}

std::vector<SimCall> BundledClient::TakeCalls() const {
  std::vector<SimCall> calls;
  const int count = callCount_();
  for (int i = 0; i < count; ++i) {
    SimCall call = {};
    if (getCall_(i, &call) == 0) call.entry = SIM_NO_ENTRY;  // past the log's capacity
    calls.push_back(call);
  }
  clearLog_();
  return calls;
}

std::string BundledClientFolder() {
  wchar_t program[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  return FolderOf(Utf8FromWide(std::wstring(program, length))) + "\\selftest";
}

}  // namespace probe
