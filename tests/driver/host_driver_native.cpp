// The native host driver: the module was built by the same compiler as this program, so
// its objects are called through the interface classes, and the registry and loader are
// the in-process stand-in's.
#include <string>

#include "client_registry_names.h"
#include "host_driver.h"
#include "platform/win32_standin/win32_standin_control.h"
#include "plugin_api/plugin_interface.h"
#include "test_environment.h"

namespace {

// The handle is taken to be a PluginObject pointer, so the cast goes back through that type before
// going down to InternalsPlugin. Neither cast checks anything: the handle must come from Create
// and must not have been destroyed yet.
InternalsPlugin* AsPlugin(PluginHandle plugin) {
  return static_cast<InternalsPlugin*>(static_cast<PluginObject*>(plugin));
}

}  // namespace

std::string PluginModulePath() { return TRACKIR_PLUGIN_MODULE_PATH; }

// On the stand-in's drive Z:, as a folder under Wine is named.
std::string SimClientFolder(const std::string& variant) {
  // With the root "/b/sim" and the variant "full" this gives "Z:/b/sim/full".
  return std::string("Z:") + TRACKIR_SIM_CLIENT_ROOT + "/" + variant;
}

std::string SimClientLibraryPath(const std::string& variant) {
  // There is no drive prefix here, because DynamicLibrary passes this path to the system's own
  // loader: "/b/sim" and "full" give "/b/sim/full/NPClient64.dll".
  return std::string(TRACKIR_SIM_CLIENT_ROOT) + "/" + variant + "/NPClient64.dll";
}

int LibrariesHeldByLoader() { return StandinLoaderHeldCount(); }

void HostDriver::BeginPlugin(PluginHandle plugin) { AsPlugin(plugin)->BeginPlugin(); }
void HostDriver::EndPlugin(PluginHandle plugin) { AsPlugin(plugin)->EndPlugin(); }
void HostDriver::EnterActive(PluginHandle plugin) { AsPlugin(plugin)->EnterActive(); }
void HostDriver::ExitActive(PluginHandle plugin) { AsPlugin(plugin)->ExitActive(); }
bool HostDriver::WantsViewInfo(PluginHandle plugin) { return AsPlugin(plugin)->WantsViewInfo(); }

void HostDriver::UpdateViewInfo(PluginHandle plugin, void* windowHandle) {
  // The empty braces initialise the members that are not set below, so the plugin does not read
  // indeterminate values from them.
  ViewInfo info{};
  info.windowHandle = static_cast<HWND>(windowHandle);
  AsPlugin(plugin)->UpdateViewInfo(info);
}

bool HostDriver::ProvidesInputs(PluginHandle plugin) { return AsPlugin(plugin)->ProvidesInputs(); }

void HostDriver::UpdateInputs(PluginHandle plugin, double elapsedTime) {
  AsPlugin(plugin)->UpdateInputs(elapsedTime);
}

void HostDriver::EnableInputs(PluginHandle plugin) { AsPlugin(plugin)->EnableInputs(); }
void HostDriver::DisableInputs(PluginHandle plugin) { AsPlugin(plugin)->DisableInputs(); }

bool HostDriver::ReadControl(PluginHandle plugin, const char* name, double& value) {
  return AsPlugin(plugin)->ReadControl(name, value);
}

bool HostDriver::HostQueryA(PluginHandle plugin) { return AsPlugin(plugin)->HostQueryA(); }
bool HostDriver::HostQueryB(PluginHandle plugin) { return AsPlugin(plugin)->HostQueryB(); }
bool HostDriver::HostQueryC(PluginHandle plugin) { return AsPlugin(plugin)->HostQueryC(); }
int HostDriver::HostIntegerQuery(PluginHandle plugin) { return AsPlugin(plugin)->HostIntegerQuery(); }

void HostDriver::HostNotices(PluginHandle plugin) {
  InternalsPlugin* object = AsPlugin(plugin);
  object->HostNoticeA();
  object->HostNoticeB();
  object->HostNoticeC();
  object->HostNoticeD();
  object->HostNoticeE();
  object->HostNoticeF();
  object->HostNoticeG();
}

// The size passed is that of the string, which leaves out its implicit terminator: "abc" is stored
// as 3 bytes. A test that wants a terminated value must put the zero into the string itself, as in
// std::string("abc\0", 4).
void HostDriver::SetClientPathValue(const std::string& bytes, RegistryType type) {
  StandinRegistrySetValue(kClientKeyName, kClientValueName, static_cast<DWORD>(type),
                          bytes.data(), static_cast<DWORD>(bytes.size()));
}

void HostDriver::SetClientKeyWithoutValue() {
  // Clearing first drops a value that an earlier SetClientPathValue stored; creating the key alone
  // would not express that it must be gone.
  RemoveClientKey();
  StandinRegistryCreateKey(kClientKeyName);
}

// The call takes no key name, so it cannot be narrowed to the client's key.
void HostDriver::RemoveClientKey() { StandinRegistryClear(); }
