/* A DLL with the plugin's five exports that answers another type or version
 * (FAKE_PLUGIN_TYPE, FAKE_PLUGIN_VERSION), for the probe to refuse before it creates
 * anything: its CreatePluginObject gives no object to call. */
#define FAKE_EXPORT __declspec(dllexport)

FAKE_EXPORT void* CreatePluginObject(void) { return 0; }
FAKE_EXPORT void DestroyPluginObject(void* handle) { (void)handle; }
FAKE_EXPORT const char* GetPluginName(void) { return "Not the tracker plugin"; }
FAKE_EXPORT int GetPluginType(void) { return FAKE_PLUGIN_TYPE; }
FAKE_EXPORT int GetPluginVersion(void) { return FAKE_PLUGIN_VERSION; }
