// The simulated tracker client that comes with the probe, selftest\NPClient64.dll beside
// it, where no host and no registry value finds it. The probe loads it by its full path
// before the plugin does, so the plugin's load gets the same instance, and steers it
// through its control interface: the handshake texts it answers, its frames, its call log.
#ifndef TOOLS_PROBE_SELFTEST_BUNDLED_CLIENT_H
#define TOOLS_PROBE_SELFTEST_BUNDLED_CLIENT_H

#include <windows.h>

#include <string>
#include <vector>

#include "sim_client/sim_client_control.h"

namespace probe {

class BundledClient {
 public:
  BundledClient() = default;
  ~BundledClient();
  BundledClient(const BundledClient&) = delete;
  BundledClient& operator=(const BundledClient&) = delete;

  // Loads folder\NPClient64.dll and binds its control interface; false, with the reason in
  // words, when it is missing or is not the simulated client.
  bool Open(const std::string& folder, std::string& error);
  const std::string& Path() const { return path_; }

  // Back to the start (an all-zero frame, an empty log, no scenario), answering the
  // handshake with these 400 bytes (two 200-byte texts).
  void Reset(const unsigned char* signatureRecord) const;
  bool StartScenario(const char* name) const { return setScenario_(name) != 0; }
  void SetFrame(const ClientFrame& frame) const { setFrame_(&frame); }
  ClientFrame Frame() const;
  // The calls received since the last reset or TakeCalls, in order; then the log is empty.
  std::vector<SimCall> TakeCalls() const;

 private:
  HMODULE module_ = nullptr;
  std::string path_;
  void (*reset_)() = nullptr;
  void (*setSignatureRecord_)(const unsigned char*) = nullptr;
  int (*setScenario_)(const char*) = nullptr;
  void (*setFrame_)(const ClientFrame*) = nullptr;
  void (*getFrame_)(ClientFrame*) = nullptr;
  int (*callCount_)() = nullptr;
  int (*getCall_)(int, SimCall*) = nullptr;
  void (*clearLog_)() = nullptr;
};

// The bundled client's folder: selftest beside the running program.
std::string BundledClientFolder();

}  // namespace probe

#endif
