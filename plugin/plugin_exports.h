// The module's five exported functions, with C linkage and undecorated names.
#ifndef PLUGIN_PLUGIN_EXPORTS_H
#define PLUGIN_PLUGIN_EXPORTS_H

#include "plugin_api/plugin_interface.h"

extern "C" {
PluginObject* CreatePluginObject();
void DestroyPluginObject(PluginObject* handle);
const char* GetPluginName();
int GetPluginType();
int GetPluginVersion();
}

#endif
