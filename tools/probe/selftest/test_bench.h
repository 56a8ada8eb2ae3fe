// What selftest and replay set up before they drive the plugin: the DLL's handshake record
// read from the file, the bundled client loaded and answering the record's texts, and the
// private registry key that makes the plugin find that client, for this process only.
// Each part is a step of the report; the verdict follows the same rules for both commands.
#ifndef TOOLS_PROBE_SELFTEST_TEST_BENCH_H
#define TOOLS_PROBE_SELFTEST_TEST_BENCH_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/probe/checks/plugin_record/plugin_handshake.h"
#include "tools/probe/checks/report/step_log.h"
#include "tools/probe/selftest/bundled_client.h"
#include "tools/probe/selftest/private_client_key.h"
#include "tracker_client/client_records.h"

namespace probe {

struct TestBench {
  std::string pluginPath;
  PluginHandshake handshake;
  std::uint16_t profileId = 0;
  unsigned char signature[sizeof(ClientSignature)] = {};  // the texts the client answers
  BundledClient client;
  PrivateClientKey key;
  StoredClientValue userValue;  // before anything was set up
};

// Reports the steps "handshake record", "bundled client" and "private registry key";
// false at the first that fails.
bool SetUpBench(const std::string& pluginOption, TestBench& bench, StepReport& report);

// The step "your registry value": the private key gone, the user's own value as it was.
DoctorStep TakeDownBench(TestBench& bench);

// Resets the bundled client for a new host session, answering the DLL's texts.
void ResetClient(const TestBench& bench);

// The last line: passed (with the sentence) or the first failed step and what to do.
int PrintBenchVerdict(const StepLog& log, const std::string& passed, std::FILE* out);

}  // namespace probe

#endif
