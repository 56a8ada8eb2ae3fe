// Compiled only to have the compiler lay out the plugin's classes and records for the
// target under check; check_msvc_abi.cmake reads the layouts it dumps. The records'
// own static assertions run for that target as well.
#include "plugin/trackir_plugin.h"
#include "plugin_api/plugin_interface.h"
#include "tracker_client/client_records.h"

// Using the constructor makes the compiler emit, and so dump, the virtual table.
PluginObject* MakePluginForLayout() { return new TrackIRPlugin(); }

int RecordSizesForLayout() {
  return static_cast<int>(sizeof(ViewInfo) + sizeof(ClientFrame) + sizeof(ClientSignature));
}
