// What the doctor's stages share in one run: its options, and the client as the stages
// found it, held from its load until the run ends or a stage takes it over.
#ifndef TOOLS_PROBE_DOCTOR_DOCTOR_RUN_H
#define TOOLS_PROBE_DOCTOR_DOCTOR_RUN_H

#include "platform/win32_api.h"
#include "tools/probe/command_line/doctor_options.h"
#include "tracker_client/client_records.h"

namespace probe {

struct ExaminedClient {
  ExaminedClient() = default;
  ~ExaminedClient() {
    if (module != nullptr) FreeLibrary(module);
  }
  ExaminedClient(const ExaminedClient&) = delete;
  ExaminedClient& operator=(const ExaminedClient&) = delete;

  HMODULE module = nullptr;        // the library, from its load on, also when refused
  bool signatureAnswered = false;  // NP_GetSignature was there and was asked
  ClientSignature signature = {};  // what it wrote
};

struct DoctorRun {
  explicit DoctorRun(const DoctorOptions& givenOptions) : options(givenOptions) {}
  const DoctorOptions& options;
  ExaminedClient client;
};

}  // namespace probe

#endif
