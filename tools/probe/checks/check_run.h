// What the stages of one doctor or adopt run share: the options, the handshake the plugin
// DLL expects, and the client as the stages found it, held from its load until the run
// ends or a stage takes it over.
#ifndef TOOLS_PROBE_CHECKS_CHECK_RUN_H
#define TOOLS_PROBE_CHECKS_CHECK_RUN_H

#include <cstddef>
#include <cstdint>

#include "platform/win32_api.h"
#include "tools/probe/checks/plugin_record/plugin_handshake.h"
#include "tools/probe/command_line/doctor_options.h"
#include "tracker_client/client_loader.h"
#include "tracker_client/client_records.h"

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
  std::size_t signaturePastEnd = 0;            // how far NP_GetSignature wrote past its record
  HMODULE module = nullptr;                    // from the load on, also when refused
  ClientEntryPoints entryPoints = {};          // bound when stage is kLoaded
};

struct CheckRun {
  explicit CheckRun(const DoctorOptions& givenOptions) : options(givenOptions) {}
  const DoctorOptions& options;
  // The plugin DLL checked, and the handshake its record asks for: the texts the client
  // is compared with, and the profile id the live stage registers (--profile-id's, if
  // given). Set by the first stage; the later ones run only when it found the record.
  PluginHandshake plugin;
  ClientHandshake expected = {};
  std::uint16_t profileId = 0;
  ExaminedClient client;

  // Whether the first stage found the record, which every later stage needs.
  bool RecordFound() const { return plugin.found.result == RecordSearch::kFound; }
};

}  // namespace probe

#endif
