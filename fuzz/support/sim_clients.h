// Every variant of the simulated client, opened once by the path the plugin loads it
// by, so the harness shares each loaded instance with the plugin: it steers the
// client and reads its call log. Holding them open also keeps them mapped while the
// plugin loads and releases them, input after input.
#ifndef FUZZ_SUPPORT_SIM_CLIENTS_H
#define FUZZ_SUPPORT_SIM_CLIENTS_H

#include <string>
#include <vector>

#include "sim_client_control.h"

struct SimClient {
  std::string variant;  // "full" or "without_<entry point>"
  std::string folder;   // what the registry value names
  void* handle = nullptr;
  bool exports[SIM_ENTRY_END] = {};  // by SimEntry

  void (*reset)(void) = nullptr;
  void (*setSignatureRecord)(const unsigned char*) = nullptr;
  void (*setFrame)(const ClientFrame*) = nullptr;
  void (*setLogging)(int) = nullptr;
  int (*callCount)(void) = nullptr;
  int (*getCall)(int, SimCall*) = nullptr;
  void (*clearLog)(void) = nullptr;

  // The calls logged since the last take, oldest first; the log is then emptied.
  std::vector<SimCall> TakeCalls() const;
};

// "full" first, then one variant without each entry point.
std::vector<SimClient>& SimClients();
SimClient& FullSimClient();
SimClient& SimClientWithout(SimEntry entry);

// The exported name of a logged entry point, for messages.
const char* SimEntryName(int entry);

#endif
