/* A DLL with the plugin's five exports and a CreatePluginObject that gives no object.
 * It answers the type and version FAKE_PLUGIN_TYPE and FAKE_PLUGIN_VERSION: another
 * type or version, for the probe to refuse before it creates anything, or the driven
 * ones, for the probe to meet the null object. */
#define FAKE_EXPORT __declspec(dllexport)

FAKE_EXPORT void* CreatePluginObject(void) { return 0; }
FAKE_EXPORT void DestroyPluginObject(void* handle) { (void)handle; }
FAKE_EXPORT const char* GetPluginName(void) { return "Not the tracker plugin"; }
FAKE_EXPORT int GetPluginType(void) { return FAKE_PLUGIN_TYPE; }
FAKE_EXPORT int GetPluginVersion(void) { return FAKE_PLUGIN_VERSION; }
