#include "tools/probe/checks/plugin_file/plugin_file_stage.h"

#include "tools/probe/shared/plugin_library.h"
#include "tracker_client/record_handshake.h"

namespace probe {

bool ReportPluginHandshake(const std::string& path, PluginHandshake& read, StepReport& report) {
  report.Heading("The plugin, and the handshake it expects:");
  return Reported(report, ReadPluginHandshake(path, read));
}

void ExaminePluginFile(CheckRun& run, StepReport& report) {
  const std::string path =
      run.options.pluginPath.empty() ? DefaultPluginPath() : run.options.pluginPath;
  if (!ReportPluginHandshake(path, run.plugin, report)) return;
  const HandshakeRecord& record = run.plugin.found.record;
  run.expected = ExpectedHandshake(record);
  run.profileId = run.options.profileId == kNoProfileId
                      ? RegisteredProfileId(record)
                      : static_cast<std::uint16_t>(run.options.profileId);
}

}  // namespace probe
