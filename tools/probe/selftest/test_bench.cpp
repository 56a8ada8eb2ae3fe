#include "tools/probe/selftest/test_bench.h"

#include <cstring>

#include "tools/probe/shared/console_text.h"
#include "tools/probe/shared/exit_status.h"
#include "tools/probe/shared/plugin_library.h"
#include "tools/probe/shared/printable_text.h"

namespace probe {

namespace {

constexpr char kFromTheZip[] =
    "Extract the release zip again: trackir-probe.exe needs the folder selftest beside it, "
    "as the zip holds it.";

std::string ValueWords(const StoredClientValue& value) {
  if (!value.present) return "there is none";
  return std::to_string(value.bytes.size()) + " bytes of registry type " + std::to_string(value.type);
}

}  // namespace

bool SetUpBench(const std::string& pluginOption, TestBench& bench, StepReport& report) {
  bench.userValue = ReadStoredClientValue();
  bench.pluginPath = pluginOption.empty() ? DefaultPluginPath() : pluginOption;
  if (!Reported(report, ReadPluginHandshake(bench.pluginPath, bench.handshake))) return false;
  const HandshakeRecord& record = bench.handshake.found.record;
  bench.profileId = ValuesOf(record).profileId;
  std::memcpy(bench.signature, record.text1, CLIENT_SIGNATURE_TEXT_SIZE);
  std::memcpy(bench.signature + CLIENT_SIGNATURE_TEXT_SIZE, record.text2, CLIENT_SIGNATURE_TEXT_SIZE);

  const std::string folder = BundledClientFolder();
  std::string error;
  if (!bench.client.Open(folder, error)) {
    report.Step({"bundled client", StepOutcome::kFailed, error, kFromTheZip});
    return false;
  }
  report.Step({"bundled client", StepOutcome::kPassed,
               "the project's simulated tracker client, answering the texts of the DLL's record",
               "",
               {"in " + bench.client.Path(),
                "it is for these checks alone: never point the registry at it"}});
  if (!bench.key.Open(folder, error)) {
    report.Step({"private registry key", StepOutcome::kFailed, error, ""});
    return false;
  }
  report.Step({"private registry key", StepOutcome::kPassed,
               "for this run only, the plugin reads the client's folder from a key of the probe's "
               "own; your tracker's registry value is not written",
               ""});
  return true;
}

DoctorStep TakeDownBench(TestBench& bench) {
  bench.key.Close();
  const StoredClientValue now = ReadStoredClientValue();
  if (now == bench.userValue) {
    return {"your registry value", StepOutcome::kPassed,
            "the tracker client's value is as it was (" + ValueWords(now) + ")", ""};
  }
  return {"your registry value", StepOutcome::kFailed,
          "the tracker client's value changed during the run: it was " +
              ValueWords(bench.userValue) + ", it is " + ValueWords(now),
          "Something else changed it while the probe ran (the tracker software's installer?). "
          "Run trackir-probe doctor to see the value."};
}

void ResetClient(const TestBench& bench) { bench.client.Reset(bench.signature); }

int PrintBenchVerdict(const StepLog& log, const std::string& passed, std::FILE* out) {
  const DoctorStep* failure = log.FirstFailure();
  if (failure == nullptr) {
    PrintFormatted(out, "Verdict: %s\n", PrintableText(passed).c_str());
    return kExitSuccess;
  }
  PrintFormatted(out, "Verdict: failed at \"%s\": %s.\n%s\n", PrintableText(failure->name).c_str(),
                 PrintableText(failure->finding).c_str(), PrintableText(failure->advice).c_str());
  return kExitDoctorFoundFault;
}

}  // namespace probe
