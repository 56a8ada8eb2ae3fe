#include "sim_client_remote.h"

#include <stdexcept>

SimClientRemote::SimClientRemote(const std::string& libraryPath)
    : library_(libraryPath),
      reset_(library_.Find<void (*)(void)>("Sim_Reset")),
      setSignatureRecord_(library_.Find<void (*)(const unsigned char*)>("Sim_SetSignatureRecord")),
      setFrame_(library_.Find<void (*)(const ClientFrame*)>("Sim_SetFrame")),
      setFillRecords_(library_.Find<void (*)(int)>("Sim_SetFillRecords")),
      setLogging_(library_.Find<void (*)(int)>("Sim_SetLogging")),
      setAutoAdvance_(library_.Find<void (*)(int)>("Sim_SetAutoAdvance")),
      setResult_(library_.Find<void (*)(int)>("Sim_SetResult")),
      callCount_(library_.Find<int (*)(void)>("Sim_CallCount")),
      getCall_(library_.Find<int (*)(int, SimCall*)>("Sim_GetCall")),
      clearLog_(library_.Find<void (*)(void)>("Sim_ClearLog")) {}

void SimClientRemote::SetSignatureRecord(const std::string& record400) {
  // The client receives a bare pointer without a length, so the size has to be checked here.
  if (record400.size() != 400) throw std::invalid_argument("a signature record is 400 bytes");
  setSignatureRecord_(reinterpret_cast<const unsigned char*>(record400.data()));
}

void SimClientRemote::SetSignatureTexts(const std::string& text1, const std::string& text2) {
  std::string record(400, '\0');
  // As many bytes are removed as inserted, so the record keeps its 400 bytes. A text of up to 199
  // bytes leaves a zero as its terminator.
  record.replace(0, text1.size(), text1);
  record.replace(200, text2.size(), text2);
  SetSignatureRecord(record);
}

std::vector<SimCall> SimClientRemote::Calls() const {
  std::vector<SimCall> calls;
  const int count = callCount_();
  for (int i = 0; i < count; ++i) {
    SimCall call{};
    if (getCall_(i, &call) != 0) calls.push_back(call);
  }
  return calls;
}
