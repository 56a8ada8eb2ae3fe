#include "tools/probe/checks/plugin_file/plugin_file_stage.h"

#include "tools/probe/checks/plugin_file/release_dll.h"
#include "tools/probe/checks/report/shared_advice.h"
#include "tools/probe/checks/report/step_catalogue.h"
#include "tools/probe/shared/plugin_library.h"
#include "tracker_client/record_handshake.h"

namespace probe {

DoctorStep LoadPluginStep(const std::string& path) {
  // The host loads the DLL and asks its exports; a file that holds a whole record can
  // still be cut short or damaged elsewhere, which only Windows' loader finds.
  PluginLibrary plugin;
  std::string error;
  if (!plugin.Open(path, error)) {
    return {kStepPluginLoad, StepOutcome::kFailed, error,
            std::string("The host cannot load this file either: it is damaged or cut short (an "
                        "interrupted download or extraction). ") +
                kAdviceExtractAgain};
  }
  return {kStepPluginLoad, StepOutcome::kPassed,
          std::string("Windows loads it as the host does: a 64-bit DLL with the plugin's five "
                      "exports, \"") +
              plugin.Name() + "\", type " + std::to_string(plugin.Type()) + ", version " +
              std::to_string(plugin.Version()),
          ""};
}

bool ReportPluginHandshake(const std::string& path, PluginHandshake& read, StepReport& report) {
  report.Heading("The plugin, and the handshake it expects:");
  return Reported(report, ReadPluginHandshake(path, read));
}

void ExaminePluginFile(CheckRun& run, StepReport& report) {
  const std::string path =
      run.options.pluginPath.empty() ? DefaultPluginPath() : run.options.pluginPath;
  if (!ReportPluginHandshake(path, run.plugin, report)) return;
  if (const std::optional<DoctorStep> release = ReleaseDllStep(run.plugin)) report.Step(*release);
  report.Step(LoadPluginStep(path));
  const HandshakeRecord& record = run.plugin.found.record;
  run.expected = ExpectedHandshake(record);
  run.profileId = run.options.profileId == kNoProfileId
                      ? RegisteredProfileId(record)
                      : static_cast<std::uint16_t>(run.options.profileId);
}

}  // namespace probe
