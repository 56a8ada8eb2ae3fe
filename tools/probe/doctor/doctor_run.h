// What the doctor's stages share in one run: its options, the handshake the client is
// held to, and the client as the plugin's own load found it, held from that load until
// the run ends or a stage takes it over.
#ifndef TOOLS_PROBE_DOCTOR_DOCTOR_RUN_H
#define TOOLS_PROBE_DOCTOR_DOCTOR_RUN_H

#include "platform/win32_api.h"
#include "tools/probe/command_line/doctor_options.h"
#include "tracker_client/client_loader.h"

namespace probe {

struct ExaminedClient {
  ExaminedClient() = default;
  ~ExaminedClient() { Release(); }
  ExaminedClient(const ExaminedClient&) = delete;
  ExaminedClient& operator=(const ExaminedClient&) = delete;

  // NP_GetSignature was there and was asked: trace.signature holds its answer.
  bool SignatureAnswered() const {
    return stage == LoadStage::kSignatureMismatch || stage == LoadStage::kLoaded;
  }
  // Gives the library back; later stages find no client.
  void Release() {
    if (module != nullptr) FreeLibrary(module);
    module = nullptr;
    entryPoints = {};
  }

  LoadStage stage = LoadStage::kKeyNotOpened;  // how far the plugin's load got
  ClientLoadTrace trace = {};                  // what it saw on its way
  HMODULE module = nullptr;                    // from the load on, also when refused
  ClientEntryPoints entryPoints = {};          // bound when stage is kLoaded
};

struct DoctorRun {
  explicit DoctorRun(const DoctorOptions& givenOptions) : options(givenOptions) {}
  const DoctorOptions& options;
  ClientHandshake expected = kBuildHandshake;  // the texts the plugin accepts
  ExaminedClient client;
};

}  // namespace probe

#endif
