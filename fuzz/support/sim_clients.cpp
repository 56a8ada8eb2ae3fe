#include "support/sim_clients.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kEntryNames[SIM_ENTRY_END] = SIM_ENTRY_NAMES;

template <typename Function>
Function Lookup(void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "simulated client lacks %s\n", name);
    std::abort();
  }
  Function function;
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

SimClient Open(const std::string& variant) {
  SimClient client;
  client.variant = variant;
  // Named on the stand-in's drive Z:, the root, as the plugin takes only a fully
  // qualified folder.
  client.folder = std::string("Z:") + FUZZ_SIM_CLIENT_ROOT + "/" + variant;
  const std::string file = std::string(FUZZ_SIM_CLIENT_ROOT) + "/" + variant + "/NPClient64.dll";
  client.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (client.handle == nullptr) {
    std::fprintf(stderr, "cannot open %s: %s\n", file.c_str(), dlerror());
    std::abort();
  }
  for (int entry = SIM_NP_RegisterWindowHandle; entry < SIM_ENTRY_END; ++entry) {
    client.exports[entry] = dlsym(client.handle, kEntryNames[entry]) != nullptr;
  }
  client.reset = Lookup<void (*)(void)>(client.handle, "Sim_Reset");
  client.setSignatureRecord =
      Lookup<void (*)(const unsigned char*)>(client.handle, "Sim_SetSignatureRecord");
  client.setFrame = Lookup<void (*)(const ClientFrame*)>(client.handle, "Sim_SetFrame");
  client.setLogging = Lookup<void (*)(int)>(client.handle, "Sim_SetLogging");
  client.callCount = Lookup<int (*)(void)>(client.handle, "Sim_CallCount");
  client.getCall = Lookup<int (*)(int, SimCall*)>(client.handle, "Sim_GetCall");
  client.clearLog = Lookup<void (*)(void)>(client.handle, "Sim_ClearLog");
  client.reset();
  return client;
}

}  // namespace

std::vector<SimCall> SimClient::TakeCalls() const {
  std::vector<SimCall> calls(static_cast<std::size_t>(callCount()));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (getCall(static_cast<int>(i), &calls[i]) == 0) {
      std::fprintf(stderr, "%s: call log overflowed\n", variant.c_str());
      std::abort();
    }
  }
  clearLog();
  return calls;
}

std::vector<SimClient>& SimClients() {
  static std::vector<SimClient>* clients = [] {
    auto* opened = new std::vector<SimClient>;
    opened->push_back(Open("full"));
    for (int entry = SIM_NP_RegisterWindowHandle; entry < SIM_ENTRY_END; ++entry) {
      opened->push_back(Open(std::string("without_") + kEntryNames[entry]));
    }
    return opened;
  }();
  return *clients;
}

SimClient& FullSimClient() { return SimClients().front(); }

SimClient& SimClientWithout(SimEntry entry) {
  return SimClients()[static_cast<std::size_t>(entry)];
}

const char* SimEntryName(int entry) {
  return entry > SIM_NO_ENTRY && entry < SIM_ENTRY_END ? kEntryNames[entry]
                                                                              : "(unknown)";
}
