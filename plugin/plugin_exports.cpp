#include "plugin/plugin_exports.h"

#include "plugin/trackir_plugin.h"

namespace {
const char kPluginName[] = "TrackIR - 2012.02.27";
constexpr int kPluginType = 3;
constexpr int kPluginVersion = 1;
}  // namespace

extern "C" {

// An allocation failure leaves as the standard exception; nothing here catches it.
PluginObject* CreatePluginObject() { return new TrackIRPlugin(); }

void DestroyPluginObject(PluginObject* handle) {
  if (handle == nullptr) return;
  delete static_cast<InternalsPlugin*>(handle);
}

const char* GetPluginName() { return kPluginName; }

int GetPluginType() { return kPluginType; }

int GetPluginVersion() { return kPluginVersion; }

}  // extern "C"
